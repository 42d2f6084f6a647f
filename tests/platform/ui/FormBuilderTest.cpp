// Forms from tables of controls: dialog units to pixels, every control by id,
// notifications to the holder.
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include "platform/ui/ButtonST.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/FormCanvas.h"
#include "platform/wm/RecordingTarget.h"

using namespace platform;

namespace {

// One conversion: a template font, a rectangle in dialog units, and the pixel rectangle it must
// give.
struct UnitCase {
    const char* what;
    FormFont font;
    QRect units;
    QRect pixels;
};

TEST(DialogUnits, MapEachTemplateFontWithItsFixedBaseUnits)
{
    // Each part is scaled separately and rounded. With Arial 9, 528 × 7/4 = 924 and 170 × 15/8 =
    // 318.75, which gives 319. The gain edit's 30 × 7/4 = 52.5 rounds up to 53. With MS Sans Serif
    // 8, 77 × 6/4 = 115.5 gives 116 and 20 × 13/8 = 32.5 gives 33.
    const UnitCase cases[] = {
        // Arial 9: 7/4 pixel across, 15/8 down, rounded half up.
        {"Tarvo ESC", FormFont::Arial9(), QRect(528, 170, 40, 15), QRect(924, 319, 70, 28)},
        {"Tarvo curve display", FormFont::Arial9(), QRect(7, 13, 519, 175), QRect(12, 24, 908, 328)},
        {"Tarvo gain edit", FormFont::Arial9(), QRect(40, 240, 30, 12), QRect(70, 450, 53, 23)},
        {"Tarvo form", FormFont::Arial9(), QRect(0, 0, 571, 354), QRect(0, 0, 999, 664)},
        // MS Sans Serif 8: 6/4 and 13/8.
        {"chooser Enter Tarvo", FormFont::MsSansSerif8(), QRect(22, 189, 77, 24), QRect(33, 307, 116, 39)},
        {"chooser logo", FormFont::MsSansSerif8(), QRect(280, 39, 20, 20), QRect(420, 63, 30, 33)},
    };
    for (const UnitCase& c : cases)
        EXPECT_EQ(c.font.ToPixels(c.units), c.pixels) << c.what;
}

// The program dialog's template, as its table gives it.
FormTemplate ProgramDialog()
{
    FormTemplate form;
    form.id = 244;
    form.caption = QStringLiteral("Program");
    form.units = QSize(351, 233);
    // Seventeen controls. A StyleGroup control starts a new radio group, so 1147 to 1150 form one
    // group (ended by edit 1097) and 1154 to 1189 form another.
    form.controls = {
        {1146, ControlKind::GroupBox, QStringLiteral("Device Group"), QRect(3, 5, 171, 203)},
        {1147, ControlKind::RadioButton, QStringLiteral("Recall Program From Device"), QRect(9, 16, 106, 10), StyleGroup},
        {1148, ControlKind::RadioButton, QStringLiteral("Store Program to Device"), QRect(9, 26, 87, 10)},
        {1149, ControlKind::RadioButton, QStringLiteral("Store all Program to Device"), QRect(9, 38, 101, 10)},
        {1150, ControlKind::RadioButton, QStringLiteral("Recall all Program From Device"), QRect(9, 48, 115, 10)},
        {1097, ControlKind::Edit, {}, QRect(99, 26, 23, 12), StyleReadOnly | StyleGroup},
        {1096, ControlKind::Edit, {}, QRect(121, 26, 51, 12)},
        {1182, ControlKind::KitButton, QStringLiteral("Delete"), QRect(139, 50, 31, 8)},
        {1151, ControlKind::ListView, {}, QRect(7, 60, 162, 142)},
        {1153, ControlKind::GroupBox, QStringLiteral("PC Group"), QRect(177, 5, 171, 203)},
        {1154, ControlKind::RadioButton, QStringLiteral("Recall All Program From PC"), QRect(183, 15, 104, 10), StyleGroup},
        {1155, ControlKind::RadioButton, QStringLiteral("Store All Program to PC"), QRect(183, 25, 95, 10)},
        {1156, ControlKind::RadioButton, QStringLiteral("ReCall Program From PC"), QRect(183, 36, 97, 10)},
        {1189, ControlKind::RadioButton, QStringLiteral("Store One Program to PC"), QRect(183, 47, 95, 10)},
        {1187, ControlKind::ListView, {}, QRect(182, 60, 162, 142)},
        {IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(68, 221, 27, 9)},
        {IDCANCEL, ControlKind::PushButton, QStringLiteral("Cancel"), QRect(267, 222, 27, 9)},
    };
    return form;
}

TEST(FormBuilder, EveryControlIsFoundByIdAtItsPlace)
{
    const FormTemplate form = ProgramDialog();
    QWidget host;
    // A null holder: the controls are built without anyone to notify.
    const FormControls controls = BuildControls(form, &host, nullptr);

    ASSERT_EQ(controls.All().size(), form.controls.size());
    for (const ControlSpec& spec : form.controls) {
        QWidget* control = controls.Get(spec.id);
        ASSERT_NE(control, nullptr) << spec.id;
        EXPECT_EQ(ControlIdOf(control), spec.id);
        EXPECT_EQ(FindControl(&host, spec.id), control) << spec.id;
        // Every control's geometry is its template rectangle passed through the form's font
        // mapping.
        EXPECT_EQ(control->geometry(), form.font.ToPixels(spec.units)) << spec.id;
        EXPECT_EQ(control->font().pixelSize(), 12);
    }
    EXPECT_NE(controls.As<QGroupBox>(1146), nullptr);
    EXPECT_NE(controls.As<CButtonST>(1182), nullptr);
    EXPECT_TRUE(controls.As<QLineEdit>(1097)->isReadOnly());
    EXPECT_TRUE(controls.As<QPushButton>(IDOK)->isDefault());
    // An id that is not in the table gives nullptr, not a stray widget.
    EXPECT_EQ(controls.Get(12345), nullptr);
    // 351 × 7/4 = 614.25 gives 614, and 233 × 15/8 = 436.875 gives 437, which matches Arial 9's
    // ratios.
    EXPECT_EQ(form.PixelSize(), QSize(614, 437));
}

TEST(FormBuilder, RadiosFormGroupsFromEachGroupStyleAndFramesStayBehind)
{
    const FormTemplate form = ProgramDialog();
    QWidget host;
    const FormControls controls = BuildControls(form, &host, nullptr);

    auto* device = controls.As<QRadioButton>(1147);
    auto* pc = controls.As<QRadioButton>(1154);
    ASSERT_NE(device->group(), nullptr);
    EXPECT_EQ(device->group(), controls.As<QRadioButton>(1150)->group());
    EXPECT_NE(device->group(), pc->group());
    EXPECT_EQ(pc->group(), controls.As<QRadioButton>(1189)->group());
    // Nothing is chosen until the user chooses.
    EXPECT_EQ(device->group()->checkedButton(), nullptr);
    controls.As<QRadioButton>(1148)->click();
    // Clicking 1149 after 1148 unchecks 1148, so the group is exclusive.
    controls.As<QRadioButton>(1149)->click();
    EXPECT_FALSE(controls.As<QRadioButton>(1148)->isChecked());

    // A group box never takes the clicks meant for the controls it frames.
    auto* frame = controls.As<QGroupBox>(1146);
    EXPECT_TRUE(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    std::vector<QWidget*> stacking;  // bottom first
    for (QObject* child : host.children())
        if (auto* w = qobject_cast<QWidget*>(child))
            stacking.push_back(w);
    ASSERT_GE(stacking.size(), 2u);
    // Children are listed bottom first. Both group boxes, 1146 and 1153, are lowest even though
    // 1153 comes after many controls in the table, so the frames are stacked behind what they
    // frame.
    EXPECT_TRUE(qobject_cast<QGroupBox*>(stacking[0]) && qobject_cast<QGroupBox*>(stacking[1]));
    EXPECT_TRUE(stacking[0] == frame || stacking[1] == frame);
}

// A chosen radio button shows a dark dot in its circle whatever colour its
// caption is given (light captions on the dark dialogs included), and an
// unchosen one none; the caption takes the given colour.
TEST(FormBuilder, AChosenRadioShowsADarkDotWhateverItsCaptionColour)
{
    // White, yellow and black captions are each tried on the same dark background.
    for (const QColor caption : {QColor(255, 255, 255), QColor(255, 255, 59), QColor(0, 0, 0)}) {
        QWidget host;
        host.resize(120, 40);
        auto* radio = new QRadioButton(QStringLiteral("Copy In"), &host);
        radio->setGeometry(0, 0, 120, 20);
        ApplyCtlColor(radio, {caption, QColor(48, 54, 68), true});
        EXPECT_EQ(radio->palette().color(QPalette::WindowText), caption);
        QStyleOptionButton option;
        option.initFrom(radio);
        // The sample point is the centre of the indicator, as the style itself places it.
        const QPoint centre = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio).center();
        radio->setChecked(false);
        const int unchosen = radio->grab().toImage().pixelColor(centre).lightness();
        radio->setChecked(true);
        const int chosen = radio->grab().toImage().pixelColor(centre).lightness();
        EXPECT_LT(chosen, 110) << caption.name().toStdString();
        // The chosen dot must be dark (lightness below 110) and at least 100 darker than the empty
        // circle. This holds even for a black caption, so the dot does not follow the caption
        // colour.
        EXPECT_GT(unchosen - chosen, 100) << caption.name().toStdString();
    }
}

TEST(FormBuilder, ControlsNotifyTheirHolderOfUserActionsOnly)
{
    RecordingTarget owner;
    QWidget host;
    // With `owner` as holder, each user action arrives as a WM_COMMAND.
    const FormControls controls = BuildControls(ProgramDialog(), &host, &owner);

    controls.As<QRadioButton>(1155)->click();
    controls.As<QPushButton>(IDOK)->click();
    auto* name = controls.As<QLineEdit>(1096);
    name->setText(QStringLiteral("written by the program"));  // not an edit of the user's
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // A key event is what a user's typing looks like. Unlike setText, it must produce EN_CHANGE.
    QCoreApplication::sendEvent(name, &typed);

    const auto commands = owner.Received(WM_COMMAND);
    // Exactly three commands arrive: the radio click, the OK click and the typed key. The setText
    // call sends nothing.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(LoWord(commands[0].wParam), 1155u);
    EXPECT_EQ(HiWord(commands[0].wParam), BN_CLICKED);
    // lParam identifies the sending control through ControlLParam.
    EXPECT_EQ(commands[0].lParam, ControlLParam(controls.Get(1155)));
    EXPECT_EQ(LoWord(commands[1].wParam), static_cast<unsigned>(IDOK));
    EXPECT_EQ(LoWord(commands[2].wParam), 1096u);
    EXPECT_EQ(HiWord(commands[2].wParam), EN_CHANGE);
}

TEST(FormBuilder, CustomClassesAndHolderFactoriesMakeTheirControls)
{
    // Custom controls naming "TestLamp" as their class are made by this factory.
    RegisterControlClass(QStringLiteral("TestLamp"), [](const ControlSpec&, QWidget* parent, CWndTarget*) {
        auto* lamp = new QWidget(parent);
        lamp->setProperty("isLamp", true);
        return lamp;
    });
    FormTemplate form;
    form.units = QSize(100, 50);
    form.controls = {
        {1016, ControlKind::Custom, {}, QRect(41, 20, 9, 46), StyleNone, QStringLiteral("TestLamp")},
        {1004, ControlKind::OwnerDrawButton, QStringLiteral("ESC"), QRect(50, 10, 40, 15)},
        {1005, ControlKind::Label, QStringLiteral("Static"), QRect(0, 0, 20, 8)},
    };
    QWidget host;
    const FormControls controls =
        BuildControls(form, &host, nullptr, [](const ControlSpec& spec, QWidget* parent, CWndTarget*) -> QWidget* {
            return spec.id == 1005 ? new QPushButton(QStringLiteral("mine"), parent) : nullptr;
        });
    EXPECT_TRUE(controls.Get(1016)->property("isLamp").toBool());
    // 41 × 7/4 = 71.75 gives 72, 20 × 15/8 = 37.5 gives 38, 9 × 7/4 = 15.75 gives 16, and 46 ×
    // 15/8 = 86.25 gives 86. A factory-made control is still placed from its template.
    EXPECT_EQ(controls.Get(1016)->geometry(), QRect(72, 38, 16, 86));
    EXPECT_NE(controls.As<CButtonST>(1004), nullptr);  // owner-drawn without a class: the kit button
    // The holder's widget wins over the Label kind the table gives.
    EXPECT_EQ(controls.As<QPushButton>(1005)->text(), QStringLiteral("mine"));
}

TEST(FormBuilder, EditsOfEveryClassShowTheirTextAsTheirStyleSays)
{
    // An edit class of the program's own, as the drawn colour edits are.
    RegisterControlClass(QStringLiteral("TestEdit"), [](const ControlSpec&, QWidget* parent, CWndTarget*) {
        return new QLineEdit(parent);
    });
    const QString own = QStringLiteral("TestEdit");
    FormTemplate form;
    form.units = QSize(100, 100);
    // Style flags must act on the built-in edit and on edits from a registered class alike.
    form.controls = {
        {1, ControlKind::Edit, {}, QRect(0, 0, 40, 12)},
        {2, ControlKind::Edit, {}, QRect(0, 14, 40, 12), StyleCenter | StyleReadOnly},
        {3, ControlKind::Custom, {}, QRect(0, 28, 40, 12), StyleNone, own},
        {4, ControlKind::Custom, {}, QRect(0, 42, 40, 12), StyleCenter, own},
        {5, ControlKind::Custom, {}, QRect(0, 56, 40, 12), StyleRight | StyleReadOnly | StyleNoBorder, own},
    };
    QWidget host;
    const FormControls controls = BuildControls(form, &host, nullptr);
    const struct {
        int id;
        Qt::Alignment horizontal;
        bool readOnly;
        bool frame;
    } expected[] = {
        {1, Qt::AlignLeft, false, true},   {2, Qt::AlignHCenter, true, true}, {3, Qt::AlignLeft, false, true},
        {4, Qt::AlignHCenter, false, true}, {5, Qt::AlignRight, true, false},
    };
    for (const auto& e : expected) {
        const QLineEdit* edit = controls.As<QLineEdit>(e.id);
        ASSERT_NE(edit, nullptr) << e.id;
        // Vertical centring is always added to whatever horizontal alignment the style picks.
        EXPECT_EQ(edit->alignment(), e.horizontal | Qt::AlignVCenter) << e.id;
        EXPECT_EQ(edit->isReadOnly(), e.readOnly) << e.id;
        // Only StyleNoBorder removes the frame.
        EXPECT_EQ(edit->hasFrame(), e.frame) << e.id;
    }
}

TEST(FormBuilder, SortedCombosOrderEntriesAsTextAndAddingSelectsNothing)
{
    FormTemplate form;
    form.units = QSize(100, 100);
    form.controls = {
        {1081, ControlKind::ComboDropDown, {}, QRect(10, 10, 40, 60), StyleSort},
        {1080, ControlKind::ComboDropList, {}, QRect(10, 30, 40, 60)},
    };
    QWidget host;
    const FormControls controls = BuildControls(form, &host, nullptr);
    auto* ids = controls.As<QComboBox>(1081);
    for (const char* id : {"3", "17", "250", "2"})
        AddComboString(ids, QString::fromLatin1(id));
    QStringList order;
    for (int i = 0; i < ids->count(); ++i)
        order << ids->itemText(i);
    // Sorting compares text, not numbers, so "17" comes before "2" and "250" before "3".
    EXPECT_EQ(order, (QStringList{"17", "2", "250", "3"}));
    // Adding entries leaves no entry selected.
    EXPECT_EQ(ids->currentIndex(), -1);
    // 12 × 15/8 = 22.5 gives 23 pixels, not the 113 that the template's 60 units would give.
    EXPECT_EQ(ids->height(), form.font.ToPixelsY(12));  // the template height includes the list

    auto* ports = controls.As<QComboBox>(1080);
    AddComboString(ports, QStringLiteral("ttyUSB0"));
    AddComboString(ports, QStringLiteral("ttyS0"));
    // Without StyleSort, entries keep the order they were added in, although "ttyS0" sorts before
    // "ttyUSB0" as text.
    EXPECT_EQ(ports->itemText(0), QStringLiteral("ttyUSB0"));
    EXPECT_EQ(ports->currentIndex(), -1);
}

}  // namespace
