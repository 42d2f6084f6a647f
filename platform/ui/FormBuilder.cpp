/*
 * Builds the widgets of a form template and ties each to an integer id. BuildControls asks three
 * sources for every control in turn: the caller's factory, then the class registry under the
 * control's customClass, then the built-in widget for its kind. It then places the widget in
 * pixels, applies the style bits and adds it to a FormControls. The id is stored as a widget
 * property, so ControlIdOf and FindControl also work for widgets found later in the tree. Buttons,
 * edits and combos report user actions to their owner as WM_COMMAND notifications through Notify.
 */
#include "platform/ui/FormBuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "platform/ui/BitmapSlider.h"
#include "platform/ui/ButtonST.h"
#include "platform/ui/GradientProgressCtrl.h"
#include "platform/ui/ScrollBarCtrl.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TabSheet.h"

namespace platform {

namespace {

// Property name under which SetControlId stores the id; FrameWndBase writes the same key on its
// status bar and panes.
const char* const kIdProperty = "controlId";
// Marks combos built with StyleSort, so AddComboString can tell later whether to insert in order.
const char* const kSortedProperty = "sortedCombo";

// The kits every form knows by class name. The faders and scroll bars lie
// the way their place is longer.
std::map<QString, ControlFactory> KitClasses()
{
    // A square or wider place counts as horizontal; for example 10 by 80 units is upright, 80 by
    // 80 is not.
    const auto upright = [](const ControlSpec& spec) { return spec.units.height() > spec.units.width(); };
    return {
        {QStringLiteral("CBitmapSlider"),
         [upright](const ControlSpec& spec, QWidget* parent, CWndTarget*) {
             auto* fader = new CBitmapSlider(parent);
             fader->SetVertical(upright(spec));
             return fader;
         }},
        {QStringLiteral("CScrollBarCtrl"),
         [upright](const ControlSpec& spec, QWidget* parent, CWndTarget*) {
             return new CScrollBarCtrl(upright(spec) ? Qt::Vertical : Qt::Horizontal, parent);
         }},
        {QStringLiteral("CSpinButton"),
         [](const ControlSpec&, QWidget* parent, CWndTarget*) { return new CSpinButton(parent); }},
        {QStringLiteral("CTabSheet"),
         [](const ControlSpec&, QWidget* parent, CWndTarget*) { return new CTabSheet(parent); }},
    };
}

// Built from KitClasses on first use; RegisterControlClass replaces an entry of the same name,
// kits included.
std::map<QString, ControlFactory>& Registry()
{
    static std::map<QString, ControlFactory> registry = KitClasses();
    return registry;
}

void Notify(CWndTarget* owner, int id, unsigned code, QWidget* control)
{
    // With no owner, the control's actions are simply not reported.
    if (owner)
        SendMessage(owner, WM_COMMAND, CommandWParam(id, code), ControlLParam(control));
}

// Centre wins over right when both bits are set; the vertical part comes from StyleVCenter, else
// from the caller's default (top for labels, centre for edits).
Qt::Alignment TextAlignment(unsigned style, Qt::Alignment vertical)
{
    Qt::Alignment a = (style & StyleCenter) ? Qt::AlignHCenter
                                            : ((style & StyleRight) ? Qt::AlignRight : Qt::AlignLeft);
    return a | ((style & StyleVCenter) ? Qt::AlignVCenter : vertical);
}

}  // namespace

// Connected with the button as context, so the connection ends when the button is destroyed.
void WireButton(QAbstractButton* button, int id, CWndTarget* owner)
{
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [owner, id, button] { Notify(owner, id, BN_CLICKED, button); });
}

// textEdited fires only on user typing, not on setText, so filling an edit from code sends no
// EN_CHANGE.
void WireEdit(QLineEdit* edit, int id, CWndTarget* owner)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [owner, id, edit] { Notify(owner, id, EN_CHANGE, edit); });
}

namespace {

// Fallback widget for each kind, used when neither factory produced one.
QWidget* MakeDefault(const ControlSpec& spec, QWidget* parent, CWndTarget* owner)
{
    const int id = spec.id;
    switch (spec.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(spec.caption, parent);
        // Without this, a focused button would become the dialog's default; only DefPushButton is
        // made default.
        button->setAutoDefault(false);
        button->setDefault(spec.kind == ControlKind::DefPushButton);
        WireButton(button, id, owner);
        return button;
    }
    case ControlKind::KitButton:
    case ControlKind::OwnerDrawButton: {
        auto* button = new CButtonST(parent);
        button->setText(spec.caption);
        WireButton(button, id, owner);
        return button;
    }
    case ControlKind::RadioButton: {
        auto* button = new QRadioButton(spec.caption, parent);
        WireButton(button, id, owner);
        return button;
    }
    case ControlKind::CheckBox: {
        auto* button = new QCheckBox(spec.caption, parent);
        WireButton(button, id, owner);
        return button;
    }
    case ControlKind::GroupBox: {
        auto* box = new QGroupBox(spec.caption, parent);
        // The frame takes no clicks, so it never steals input from the controls drawn over it.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (spec.style & StyleCenter)
            box->setAlignment(Qt::AlignHCenter);
        return box;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(spec.caption, parent);
        label->setAlignment(TextAlignment(spec.style, Qt::AlignTop));
        return label;
    }
    case ControlKind::Picture: {
        auto* label = new QLabel(parent);
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    case ControlKind::BlackFrame: {
        auto* frame = new QFrame(parent);
        frame->setStyleSheet(QStringLiteral("QFrame { border: 1px solid black; background: transparent; }"));
        return frame;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(spec.caption, parent);
        WireEdit(edit, id, owner);
        return edit;
    }
    case ControlKind::ComboDropDown:
    case ControlKind::ComboDropList: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(spec.kind == ControlKind::ComboDropDown);
        combo->setProperty(kSortedProperty, (spec.style & StyleSort) != 0);
        // activated fires only on a user choice, so programmatic index changes send no
        // CBN_SELCHANGE.
        QObject::connect(combo, &QComboBox::activated, combo,
                         [owner, id, combo] { Notify(owner, id, CBN_SELCHANGE, combo); });
        // Only an editable (drop-down) combo has a line edit, so only it reports CBN_EDITCHANGE.
        if (QLineEdit* line = combo->lineEdit()) {
            QObject::connect(line, &QLineEdit::textEdited, combo,
                             [owner, id, combo] { Notify(owner, id, CBN_EDITCHANGE, combo); });
        }
        return combo;
    }
    case ControlKind::ListView: {
        auto* list = new QTreeWidget(parent);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->header()->setStretchLastSection(false);
        return list;
    }
    case ControlKind::Progress:
        return new CGradientProgressCtrl(parent);
    case ControlKind::Custom:
        return new QWidget(parent);
    }
    // Reached only by a kind value outside the listed cases; it yields an empty widget.
    return new QWidget(parent);
}

}  // namespace

// Linear search that returns the first spec with the id.
const ControlSpec* FormTemplate::Find(int controlId) const
{
    for (const ControlSpec& spec : controls)
        if (spec.id == controlId)
            return &spec;
    return nullptr;
}

void RegisterControlClass(const QString& className, ControlFactory factory)
{
    // A null factory may be stored; BuildControls skips it and falls back to the default widget.
    Registry()[className] = std::move(factory);
}

QWidget* FormControls::Get(int id) const
{
    const auto it = byId_.find(id);
    // Unknown ids and IDC_STATIC give nullptr, since static controls are never put in the map.
    return it == byId_.end() ? nullptr : it->second;
}

void FormControls::Add(int id, QWidget* control)
{
    all_.push_back(control);
    if (id != IDC_STATIC)
        byId_.emplace(id, control);  // the first control of an id wins, as the system's lookup does
}

FormControls BuildControls(const FormTemplate& form, QWidget* parent, CWndTarget* owner,
                           const ControlFactory& factory)
{
    FormControls controls;
    const QFont font = form.font.ControlFont();
    QButtonGroup* radioGroup = nullptr;
    std::vector<QWidget*> frames;

    for (const ControlSpec& spec : form.controls) {
        // The registry is consulted for any kind with a customClass, not only Custom and
        // owner-drawn buttons.
        QWidget* control = factory ? factory(spec, parent, owner) : nullptr;
        if (!control && !spec.customClass.isEmpty()) {
            const auto it = Registry().find(spec.customClass);
            if (it != Registry().end() && it->second)
                control = it->second(spec, parent, owner);
        }
        if (!control)
            control = MakeDefault(spec, parent, owner);
        // A factory may create the widget elsewhere or without a parent; every control ends up on
        // `parent`.
        if (control->parentWidget() != parent)
            control->setParent(parent);

        control->setFont(font);
        SetControlId(control, spec.id);
        // Gives each control the object name "ctl<id>", for example "ctl1001".
        control->setObjectName(QStringLiteral("ctl%1").arg(spec.id));
        QRect place = form.font.ToPixels(spec.units);
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // The template's height includes the dropped list.
            combo->setMaxVisibleItems(qMax(1, place.height() / qMax(1, form.font.ToPixelsY(8))));
            // The closed combo itself is at most 12 units tall.
            place.setHeight(qMin(place.height(), form.font.ToPixelsY(12)));
        }
        control->setGeometry(place);
        // Every edit shows its text as its form says, whichever class drew
        // it: aligned by the style, read-only or without a border when the
        // style asks.
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setAlignment(TextAlignment(spec.style, Qt::AlignVCenter));
            if (spec.style & StyleReadOnly)
                edit->setReadOnly(true);
            if (spec.style & StyleNoBorder)
                edit->setFrame(false);
        }
        if (spec.style & StyleDisabled)
            control->setEnabled(false);

        // Radio groups run from a radio with the group style to the next
        // control with the group style.
        if (spec.style & StyleGroup)
            radioGroup = nullptr;
        if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            if (!radioGroup) {
                radioGroup = new QButtonGroup(parent);
                radioGroup->setExclusive(true);
            }
            // Exclusivity is left to the button group alone, so radios sharing a parent but in
            // different groups do not clear each other.
            radio->setAutoExclusive(false);
            radioGroup->addButton(radio);
        }
        if (qobject_cast<QGroupBox*>(control))
            frames.push_back(control);

        control->setVisible(!(spec.style & StyleHidden));
        // Adding in template order keeps All() in tab order.
        controls.Add(spec.id, control);
    }
    // Frames sit behind everything they surround.
    for (QWidget* frame : frames)
        frame->lower();
    return controls;
}

int ControlIdOf(const QWidget* control)
{
    if (!control)
        return IDC_STATIC;
    const QVariant id = control->property(kIdProperty);
    // Widgets never given an id read as IDC_STATIC.
    return id.isValid() ? id.toInt() : IDC_STATIC;
}

void SetControlId(QWidget* control, int id)
{
    if (control)
        control->setProperty(kIdProperty, id);
}

QWidget* FindControl(const QWidget* root, int id)
{
    // Asking for IDC_STATIC always gives nullptr, even though many widgets carry it.
    if (!root || id == IDC_STATIC)
        return nullptr;
    // Searches all descendants, not only direct children, and returns the first match in
    // findChildren order.
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* child : children)
        if (ControlIdOf(child) == id)
            return child;
    return nullptr;
}

int AddComboString(QComboBox* combo, const QString& text)
{
    if (!combo)
        return -1;
    // Adding never selects: "nothing selected" and a typed text stay.
    const bool noSelection = combo->currentIndex() < 0;
    const QString typed = combo->currentText();
    if (!combo->property(kSortedProperty).toBool()) {
        combo->addItem(text);
        if (noSelection) {
            combo->setCurrentIndex(-1);
            if (combo->isEditable())
                combo->setEditText(typed);
        }
        return combo->count() - 1;
    }
    // Case-insensitive text order, as the system's sorted lists use.
    int index = 0;
    // Walks past every item that sorts before or equal to the new text, so equal texts keep
    // insertion order. With "apple" and "Banana", adding "banana" passes both and lands at index
    // 2.
    while (index < combo->count() && QString::compare(combo->itemText(index), text, Qt::CaseInsensitive) <= 0)
        ++index;
    combo->insertItem(index, text);
    if (noSelection) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(typed);
    }
    return index;
}

}  // namespace platform
