#pragma once
// What a window built on a form holds, whether a dialog or a form view: the
// form template, the surface its controls live on, the controls by id, and
// the holder's hooks for painting, colours, keys and custom controls. The
// window classes (CDialog, CFormView) take it beside their widget base and
// call MakeCanvas and BuildFormControls when they make their windows.
#include <QColor>

#include "platform/ui/FormBuilder.h"
#include "platform/ui/FormCanvas.h"

class QEvent;
class QKeyEvent;
class QObject;
class QPainter;

namespace platform {

class CFormHolder {
public:
    explicit CFormHolder(FormTemplate form);
    virtual ~CFormHolder();
    CFormHolder(const CFormHolder&) = delete;
    CFormHolder& operator=(const CFormHolder&) = delete;

    QWidget* GetDlgItem(int id) const { return controls_.Get(id); }
    template <class T>
    T* Item(int id) const
    {
        return controls_.As<T>(id);
    }
    const FormControls& Controls() const { return controls_; }
    const FormTemplate& Template() const { return form_; }
    // The surface the controls live on and the holder paints.
    CFormCanvas* Canvas() const { return canvas_; }

    // Applies OnCtlColor to every control again.
    void ApplyCtlColors();

protected:
    // Draws on the form after its background and before the controls, in
    // form coordinates; every paint comes here.
    virtual void OnPaint(QPainter& painter);
    virtual QColor BackgroundColor() const { return {}; }
    virtual bool OnCtlColor(int id, QWidget* control, CtlColor& colours);
    // Every key press in the window or one of its controls comes here first;
    // true swallows it.
    virtual bool PreTranslateKey(QKeyEvent* event);
    // Makes the widget of one control, or nullptr for the builder's own.
    virtual QWidget* MakeControl(const ControlSpec& spec, QWidget* parent);

    // Makes the canvas as a child of `parent` (null for a scroll area to
    // take), filled with BackgroundColor and painted by OnPaint.
    CFormCanvas* MakeCanvas(QWidget* parent);
    // Builds the form's controls on the canvas, MakeControl asked first.
    // Their notifications go to `owner`; their events pass `keyFilter`,
    // whose eventFilter lets FilterKey look at them first.
    void BuildFormControls(CWndTarget* owner, QObject* keyFilter);
    // For the window's eventFilter: true when the event is a key press that
    // PreTranslateKey swallows.
    bool FilterKey(QEvent* event);

private:
    FormTemplate form_;
    FormControls controls_;
    CFormCanvas* canvas_ = nullptr;
};

}  // namespace platform
