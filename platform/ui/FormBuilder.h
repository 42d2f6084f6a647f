#pragma once
// Forms and dialogs from tables of controls: id, kind, caption and place in
// dialog units of the template font. One builder makes every form, so every
// control is reachable by its id (handlers, data exchange and tests find it
// the same way) and every control tells its holder what happened through
// WM_COMMAND notifications (platform/ui/UiMessages.h).
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "platform/ui/DialogUnits.h"
#include "platform/ui/UiMessages.h"
#include "platform/wm/WndTarget.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace platform {

enum class ControlKind {
    PushButton,       // plain push button
    DefPushButton,    // the default push button of a dialog
    KitButton,        // our flat button kit (CButtonST)
    OwnerDrawButton,  // drawn by a class of the holder's choice (see customClass); kit button otherwise
    RadioButton,      // automatic radio button; StyleGroup starts a new group
    CheckBox,
    GroupBox,         // frame with a caption, drawn behind the other controls
    Label,            // static text
    Picture,          // static showing a picture
    BlackFrame,       // static drawn as a black frame
    Edit,             // single-line edit
    ComboDropDown,    // combo box with an edit field
    ComboDropList,    // combo box without an edit field
    ListView,         // list in report view
    Progress,         // the gradient progress bar kit (CGradientProgressCtrl)
    Custom,           // made by the factory registered for customClass
};

// Style bits of a control (only those the programs use).
enum ControlStyle : unsigned {
    StyleNone = 0,
    StyleGroup = 1u << 0,      // starts a group (radio buttons)
    StyleCenter = 1u << 1,     // centred text
    StyleRight = 1u << 2,      // right-aligned text
    StyleReadOnly = 1u << 3,   // edit: read-only
    StyleSort = 1u << 4,       // combo box: entries kept sorted as text
    StyleDisabled = 1u << 5,
    StyleHidden = 1u << 6,
    StyleVCenter = 1u << 7,    // text centred vertically
    StyleNoBorder = 1u << 8,   // edit without a border
};

struct ControlSpec {
    ControlSpec() = default;
    ControlSpec(int id_, ControlKind kind_, QString caption_, QRect units_, unsigned style_ = 0,
                QString customClass_ = {})
        : id(id_), kind(kind_), caption(std::move(caption_)), units(units_), style(style_),
          customClass(std::move(customClass_))
    {
    }

    int id = IDC_STATIC;
    ControlKind kind = ControlKind::Label;
    QString caption;
    QRect units;             // x, y, width, height in dialog units
    unsigned style = StyleNone;
    QString customClass;     // for Custom and OwnerDrawButton
};

struct FormTemplate {
    int id = 0;
    QString caption;
    QSize units;             // client size in dialog units
    FormFont font = FormFont::Arial9();
    std::vector<ControlSpec> controls;

    QSize PixelSize() const { return font.ToPixels(units); }
    // The control with that id, or nullptr.
    const ControlSpec* Find(int controlId) const;
};

// Makes the widget of one control, or returns nullptr to let the builder
// make its default widget for the kind. `owner` receives the control's
// notifications.
using ControlFactory =
    std::function<QWidget*(const ControlSpec& spec, QWidget* parent, CWndTarget* owner)>;

// Registers the factory of a custom control class for every form
// (ControlKind::Custom and owner-drawn buttons naming that class). The kits
// "CBitmapSlider", "CScrollBarCtrl" (both vertical when their place is
// taller than wide), "CSpinButton" and "CTabSheet" are known from the start.
void RegisterControlClass(const QString& className, ControlFactory factory);

// Wires a control a factory made to notify `owner` as the builder's own
// buttons and edits do: clicks as BN_CLICKED, typing as EN_CHANGE.
void WireButton(QAbstractButton* button, int id, CWndTarget* owner);
void WireEdit(QLineEdit* edit, int id, CWndTarget* owner);

// The controls of one built form, by id; controls with IDC_STATIC are kept
// in `all` only.
class FormControls {
public:
    QWidget* Get(int id) const;
    template <class T>
    T* As(int id) const
    {
        return qobject_cast<T*>(Get(id));
    }
    bool Has(int id) const { return byId_.count(id) != 0; }
    const std::vector<QWidget*>& All() const { return all_; }
    void Add(int id, QWidget* control);

private:
    std::map<int, QWidget*> byId_;
    std::vector<QWidget*> all_;
};

// Creates every control of `form` as a child of `parent`, placed in pixels
// by the template font, in template order (which is the tab order); returns
// them by id. Notifications go to `owner` (may be null). `factory` is asked
// first for every control. Every edit, whichever factory made it, takes the
// alignment of its style (left without one) and is read-only or borderless
// when its style says so.
FormControls BuildControls(const FormTemplate& form, QWidget* parent, CWndTarget* owner,
                           const ControlFactory& factory = {});

// The id a builder gave a widget, IDC_STATIC for any other widget.
int ControlIdOf(const QWidget* control);
// Gives a widget made outside a form the id a builder would give it.
void SetControlId(QWidget* control, int id);
// The first descendant of `root` with that control id, or nullptr.
QWidget* FindControl(const QWidget* root, int id);

// Adds a text to a combo box as the system does: in text order when the
// combo was built with StyleSort, at the end otherwise. Returns its index.
int AddComboString(QComboBox* combo, const QString& text);

}  // namespace platform
