/*
 * Checks the per-model panel descriptions against written-out tables: every strip's control ids,
 * the header, command, progress and curve ids, the behaviour flags, label texts and positions,
 * band placement under scrolling, Tarvo's strip frames, and the form each description carries.
 * StripTables and the row arrays hold the expected values, Column turns one StripControls field
 * into a per-strip list, and BoundIds gathers every id the panel binds so the form tests can
 * require each one exactly once. Every test reads descriptions through DescribePanel, which
 * returns the same object whether asked by ModelId or by ModelDescriptor.
 */
#include "corvane/panels/PanelDescription.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <map>
#include <set>

#include "corvane/controls/ControlClasses.h"

using namespace corvane;

namespace {

// Each model's strips, inputs then outputs, with every id written out.
struct ExpectedStrips {
    // Each vector is one column of the panel: position i holds strip i's id for that control,
    // inputs first, then outputs.
    ModelId model;
    std::vector<int> channel, curve, polarity, eq, dialog, mute, gain, fader, lamp, name;
};

// Built once on first call. In the channel column the outputs start at channel 4 on every model,
// so Selka skips channel 3 and Wenro and Ulmo skip 2 and 3. Ulmo's dialog and lamp columns are all
// 0, matching its lamps flag being false in BehaviourOfEachModel.
const std::vector<ExpectedStrips>& StripTables()
{
    static const std::vector<ExpectedStrips> tables{
        {ModelId::Tarvo,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         {1137, 1138, 1139, 1140, 1129, 1130, 1131, 1132, 1133, 1134, 1135, 1136},
         {1008, 1013, 1020, 1026, 1032, 1038, 1044, 1050, 1056, 1062, 1068, 1074},
         {1079, 1080, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088, 1089, 1090},
         {1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1099, 1100, 1101, 1102},
         {1007, 1012, 1019, 1025, 1031, 1037, 1043, 1049, 1055, 1061, 1067, 1073},
         {1010, 1015, 1022, 1028, 1034, 1040, 1046, 1052, 1058, 1064, 1070, 1076},
         {1006, 1011, 1018, 1024, 1030, 1036, 1042, 1048, 1054, 1060, 1066, 1072},
         {1016, 1017, 1023, 1029, 1035, 1041, 1047, 1053, 1059, 1065, 1071, 1077},
         {1109, 1110, 1111, 1112, 1298, 1299, 1300, 1301, 1302, 1303, 1304, 1305}},
        {ModelId::Selka,
         {0, 1, 2, 4, 5, 6, 7, 8, 9},
         {1218, 1222, 1226, 1230, 1234, 1238, 1242, 1246, 1250},
         {1219, 1223, 1227, 1231, 1235, 1239, 1243, 1247, 1251},
         {1220, 1224, 1228, 1232, 1236, 1240, 1244, 1248, 1252},
         {1221, 1225, 1229, 1233, 1237, 1241, 1245, 1249, 1253},
         {1101, 1102, 1103, 1104, 1105, 1107, 1109, 1111, 1113},
         {1096, 1097, 1098, 1099, 1100, 1106, 1108, 1110, 1112},
         {1255, 1257, 1260, 1261, 1263, 1265, 1267, 1269, 1271},
         {1256, 1258, 1259, 1262, 1264, 1266, 1268, 1270, 1272},
         {1314, 1315, 1316, 1317, 1318, 1319, 1320, 1321, 1322}},
        {ModelId::Wenro,
         {0, 1, 4, 5, 6, 7},
         {1104, 1109, 1114, 1119, 1124, 1129},
         {1105, 1110, 1115, 1120, 1125, 1130},
         {1106, 1111, 1116, 1121, 1126, 1131},
         {1107, 1112, 1117, 1122, 1127, 1132},
         {1108, 1113, 1118, 1123, 1128, 1133},
         {1096, 1097, 1098, 1099, 1100, 1134},
         {1211, 1212, 1213, 1214, 1215, 1216},
         {1206, 1207, 1205, 1208, 1209, 1210},
         {1277, 1278, 1279, 1280, 1281, 1282}},
        {ModelId::Ulmo,
         {0, 1, 4, 5, 6, 7},
         {1104, 1109, 1114, 1119, 1124, 1129},
         {1105, 1110, 1115, 1120, 1125, 1130},
         {1106, 1111, 1116, 1121, 1126, 1131},
         {1107, 1112, 1117, 1122, 1127, 1132},
         {0, 0, 0, 0, 0, 0},
         {1096, 1097, 1098, 1099, 1100, 1134},
         {1211, 1212, 1213, 1214, 1215, 1216},
         {0, 0, 0, 0, 0, 0},
         {1277, 1278, 1279, 1280, 1281, 1282}},
    };
    return tables;
}

// Reads one field from every strip through a pointer to member, in strip order; for example,
// Column(wenro, &StripControls::fader) gives {1211, 1212, 1213, 1214, 1215, 1216}.
std::vector<int> Column(const PanelDescription& panel, int StripControls::*member)
{
    std::vector<int> ids;
    for (const StripControls& s : panel.strips)
        ids.push_back(s.*member);
    return ids;
}

// Every id the panel binds: strips, header, commands, progress and curve.
std::vector<int> BoundIds(const PanelDescription& panel)
{
    std::vector<int> ids;
    // Strip ids equal to kNoControl are left out, so a strip without some control asks nothing of
    // the form. The header, progress-bar, curve-display and command ids are added without that
    // check.
    for (const StripControls& s : panel.strips)
        for (int id : {s.curveButton, s.polarity, s.eq, s.dialogButton, s.mute, s.gainEdit, s.fader, s.lamp,
                       s.nameEdit})
            if (id != kNoControl)
                ids.push_back(id);
    const HeaderControls& h = panel.header;
    ids.insert(ids.end(), {h.modelLabel, h.deviceLabel, h.portLabel, h.modelText, h.deviceText, h.portText,
                           h.led, h.linkText, panel.progressBar, panel.curveDisplay});
    ids.insert(ids.end(), panel.commands.begin(), panel.commands.end());
    return ids;
}

// The form test indexes its size table by each enum's integer value, not by the position of the
// enum in this array.
const ModelId kModels[] = {ModelId::Tarvo, ModelId::Selka, ModelId::Wenro, ModelId::Ulmo};

}  // namespace

// For every model the strip count is inputCount + outputCount, and each column must match its
// table entry element by element.
TEST(PanelDescriptionTest, StripIdsAreTheListedOnes)
{
    for (const ExpectedStrips& e : StripTables()) {
        const PanelDescription& panel = DescribePanel(e.model);
        const ModelDescriptor& model = Describe(e.model);
        SCOPED_TRACE(model.title);
        // The ModelDescriptor overload has to return the very object the ModelId overload does,
        // which is why addresses are compared.
        EXPECT_EQ(&DescribePanel(model), &panel);
        ASSERT_EQ(panel.strips.size(), static_cast<std::size_t>(model.inputCount + model.outputCount));
        EXPECT_EQ(panel.Inputs().size(), static_cast<std::size_t>(model.inputCount));
        // Outputs begin at channel 4 whatever the model's input count, e.g. Wenro's two inputs are
        // channels 0 and 1.
        EXPECT_EQ(panel.Outputs().front().channel, 4);
        EXPECT_EQ(Column(panel, &StripControls::channel), e.channel);
        EXPECT_EQ(Column(panel, &StripControls::curveButton), e.curve);
        EXPECT_EQ(Column(panel, &StripControls::polarity), e.polarity);
        EXPECT_EQ(Column(panel, &StripControls::eq), e.eq);
        EXPECT_EQ(Column(panel, &StripControls::dialogButton), e.dialog);
        EXPECT_EQ(Column(panel, &StripControls::mute), e.mute);
        EXPECT_EQ(Column(panel, &StripControls::gainEdit), e.gain);
        EXPECT_EQ(Column(panel, &StripControls::fader), e.fader);
        EXPECT_EQ(Column(panel, &StripControls::lamp), e.lamp);
        EXPECT_EQ(Column(panel, &StripControls::nameEdit), e.name);
        // The input flag is true for exactly the first inputCount strips and false for every strip
        // after them.
        for (std::size_t s = 0; s < panel.strips.size(); ++s)
            EXPECT_EQ(panel.strips[s].input, s < static_cast<std::size_t>(model.inputCount));
    }
}

// Each row's header braces follow the order modelLabel, deviceLabel, portLabel, modelText,
// deviceText, portText, led, linkText, which is the order compared at the EXPECT below. Commands
// are listed in command-index order.
TEST(PanelDescriptionTest, HeaderCommandAndDisplayIds)
{
    struct Row {
        ModelId model;
        HeaderControls header;
        std::array<int, kPanelCommandCount> commands;
        int progress, curve;
    };
    const Row rows[] = {
        {ModelId::Tarvo, {1291, 1293, 1295, 1182, 1292, 1294, 1297, 1296}, {1078, 1126, 1127, 1173, 1128, 1176, 1004},
         1181, 1005},
        {ModelId::Selka, {1307, 1309, 1311, 1306, 1308, 1310, 1313, 1312}, {1183, 1184, 1185, 1186, 1187, 1188, 1182},
         1254, 1217},
        {ModelId::Wenro, {1283, 1289, 1290, 1284, 1285, 1286, 1287, 1288}, {1201, 1202, 1203, 1101, 1102, 1103, 1182},
         1204, 1200},
        {ModelId::Ulmo, {1283, 1289, 1290, 1284, 1285, 1286, 1287, 1288}, {1327, 1328, 1331, 1101, 1102, 1103, 1182},
         1204, 1326},
    };
    for (const Row& r : rows) {
        const PanelDescription& p = DescribePanel(r.model);
        SCOPED_TRACE(p.Model().title);
        const HeaderControls& h = p.header;
        EXPECT_EQ((std::array{h.modelLabel, h.deviceLabel, h.portLabel, h.modelText, h.deviceText, h.portText, h.led,
                              h.linkText}),
                  (std::array{r.header.modelLabel, r.header.deviceLabel, r.header.portLabel, r.header.modelText,
                              r.header.deviceText, r.header.portText, r.header.led, r.header.linkText}));
        EXPECT_EQ(p.commands, r.commands);
        // The Esc command slot must hold the model's own escId; for example, 1004 on Tarvo and
        // 1182 on the other three models.
        EXPECT_EQ(p.commands[CmdEsc], p.Model().escId);
        EXPECT_EQ(p.progressBar, r.progress);
        EXPECT_EQ(p.curveDisplay, r.curve);
    }
}

// One row per model for the flags that set how the panel behaves. Only Ulmo has read-only names
// that are not exchanged and shows neither lamps nor mutes, and only Tarvo takes gains as text and
// draws strip frames.
TEST(PanelDescriptionTest, BehaviourOfEachModel)
{
    struct Row {
        ModelId model;
        GainEntry gain;
        const char* delayUnit;
        bool exchanged, readOnly, lamps, mutes, zeroGains, linkState, frames;
        std::vector<int> groupBoxes;
    };
    const Row rows[] = {
        {ModelId::Tarvo, GainEntry::Text, "mS", true, false, true, true, false, true, true, {1190, 1191}},
        {ModelId::Selka, GainEntry::Numeric, "ms", true, false, true, true, false, true, false, {platform::IDC_STATIC}},
        {ModelId::Wenro, GainEntry::Numeric, "ms", true, false, true, true, true, true, false, {platform::IDC_STATIC}},
        {ModelId::Ulmo, GainEntry::Numeric, "ms", false, true, false, false, true, false, false,
         {platform::IDC_STATIC}},
    };
    for (const Row& r : rows) {
        const PanelDescription& p = DescribePanel(r.model);
        SCOPED_TRACE(p.Model().title);
        EXPECT_EQ(p.gainEntry, r.gain);
        EXPECT_STREQ(p.delayUnit, r.delayUnit);
        EXPECT_EQ(p.names.exchanged, r.exchanged);
        EXPECT_EQ(p.names.readOnly, r.readOnly);
        EXPECT_EQ(p.lamps, r.lamps);
        EXPECT_EQ(p.mutes, r.mutes);
        EXPECT_EQ(p.gainsToZeroAtFirstUpdate, r.zeroGains);
        EXPECT_EQ(p.linkStateAtFirstUpdate, r.linkState);
        EXPECT_EQ(p.drawsStripFrames, r.frames);
        EXPECT_EQ(p.groupBoxes, r.groupBoxes);
    }
    // One caption offset per command, seven in all, with Esc last. Ulmo's Esc slot takes
    // kDefaultCaptionOffset.
    EXPECT_EQ(DescribePanel(ModelId::Tarvo).captionOffsets, (std::array{25, 19, 10, 18, 20, 22, 6}));
    EXPECT_EQ(DescribePanel(ModelId::Selka).captionOffsets, (std::array{22, 18, 8, 18, 20, 22, 6}));
    EXPECT_EQ(DescribePanel(ModelId::Ulmo).captionOffsets[CmdEsc], kDefaultCaptionOffset);
}

// StripWith searches a single field across the strips, so an id that belongs to another column is
// not found there.
TEST(PanelDescriptionTest, StripLookupByControlAndChannel)
{
    const PanelDescription& tarvo = DescribePanel(ModelId::Tarvo);
    ASSERT_NE(tarvo.StripWith(&StripControls::fader, 1036), nullptr);
    // In Tarvo's fader column 1036 sits at position 5, whose channel is 5.
    EXPECT_EQ(tarvo.StripWith(&StripControls::fader, 1036)->channel, 5);
    // 1037 is Out2's mute id, so looking for it among the faders finds nothing.
    EXPECT_EQ(tarvo.StripWith(&StripControls::fader, 1037), nullptr);  // Out2's mute
    // Selka's channel list skips 3, so no strip has that channel.
    EXPECT_EQ(DescribePanel(ModelId::Selka).StripOfChannel(3), nullptr);
    // Channel 9 is Selka's last strip, and its name edit is the last entry of the name column.
    EXPECT_EQ(DescribePanel(ModelId::Selka).StripOfChannel(9)->nameEdit, 1322);
    EXPECT_EQ(DescribePanel(ModelId::Ulmo).StripWith(&StripControls::mute, kNoControl), nullptr);
}

// Pixel places of single name edits. Tarvo's channel 0 and 4 edits start at x 60 and 417, the same
// lefts as the first input frame and the first output frame in OnlyTarvoDrawsStripFrames.
TEST(PanelDescriptionTest, NameEditsArePlacedInPixels)
{
    struct Row {
        ModelId model;
        int channel;
        platform::Rect place;
    };
    const Row rows[] = {
        {ModelId::Tarvo, 0, {60, 622, 129, 640}},   {ModelId::Tarvo, 3, {270, 622, 339, 640}},
        {ModelId::Tarvo, 4, {417, 622, 485, 640}},  {ModelId::Tarvo, 11, {903, 622, 971, 640}},
        {ModelId::Selka, 2, {245, 622, 320, 640}},  {ModelId::Selka, 9, {863, 622, 938, 640}},
        {ModelId::Wenro, 1, {208, 626, 286, 644}},  {ModelId::Wenro, 4, {476, 626, 553, 644}},
        {ModelId::Ulmo, 7, {805, 626, 882, 644}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DescribePanel(r.model).StripOfChannel(r.channel)->namePlace, r.place)
            << Describe(r.model).title << " channel " << r.channel;
}

// Twenty-six labels are two groups of 13. Indices 13 to 25 repeat the first group for the second
// block further right: on Tarvo, index 2 at x 20 and index 15 at x 380 share y 434. Texts keep
// their leading spaces.
TEST(PanelDescriptionTest, RowLabelsAndScales)
{
    struct Row {
        ModelId model;
        std::size_t index;  // 13 per group: polarity, EQ, delay, gain, nine scale rows
        int x, y;
        const char* text;
    };
    const Row rows[] = {
        {ModelId::Tarvo, 0, 20, 399, " Polar"},      {ModelId::Tarvo, 2, 20, 434, " Delay"},
        {ModelId::Tarvo, 15, 380, 434, " Curve"},    {ModelId::Tarvo, 12, 20, 595, " -12dB"},
        {ModelId::Tarvo, 25, 380, 595, " -12dB"},    {ModelId::Selka, 1, 30, 425, "     EQ"},
        {ModelId::Selka, 16, 390, 458, "    Gain"},  {ModelId::Selka, 17, 390, 480, "    12dB"},
        {ModelId::Selka, 8, 30, 540, "    0dB"},     {ModelId::Wenro, 0, 23, 410, "     Polar"},
        {ModelId::Wenro, 3, 40, 457, "   Gain"},     {ModelId::Wenro, 15, 410, 438, "    Curve"},
        {ModelId::Wenro, 21, 423, 537, "   -7dB"},   {ModelId::Ulmo, 25, 423, 597, "  -36dB"},
    };
    for (ModelId m : kModels)
        EXPECT_EQ(DescribePanel(m).labels.size(), 26u);
    for (const Row& r : rows) {
        const PanelLabel& label = DescribePanel(r.model).labels.at(r.index);
        EXPECT_EQ(label.at, (platform::Point{r.x, r.y})) << Describe(r.model).title << " label " << r.index;
        EXPECT_STREQ(label.text, r.text) << Describe(r.model).title << " label " << r.index;
    }
}

// Place(bottom, scroll) takes the scroll off every edge except an edge measured from the bottom,
// which stays at its distance from the given bottom. For Tarvo band 6, (0, B-12, 1000, B) with B
// 700 and scroll (5, 10) gives (-5, 688, 995, 700): x moves and y does not. For Selka band 0 the
// top goes from 350 to 340 while the bottom stays at 700-11.
TEST(PanelDescriptionTest, BandsScrollExceptEdgesFromTheBottom)
{
    EXPECT_EQ(DescribePanel(ModelId::Tarvo).bands.size(), 7u);
    EXPECT_EQ(DescribePanel(ModelId::Selka).bands.size(), 8u);
    EXPECT_EQ(DescribePanel(ModelId::Wenro).bands.size(), 7u);
    const platform::Point scroll{5, 10};
    const auto& tarvo = DescribePanel(ModelId::Tarvo).bands;
    EXPECT_EQ(tarvo[1].Place(700, scroll), (platform::Rect{915, -10, 1983, 352}));   // (920, 0, 1988, 362)
    EXPECT_EQ(tarvo[6].Place(700, scroll), (platform::Rect{-5, 688, 995, 700}));     // (0, B-12, 1000, B)
    const auto& selka = DescribePanel(ModelId::Selka).bands;
    EXPECT_EQ(selka[0].Place(700, scroll), (platform::Rect{335, 340, 365, 689}));    // (340, 350, 370, B-11)
    const auto& ulmo = DescribePanel(ModelId::Ulmo).bands;
    EXPECT_EQ(ulmo[2].Place(600, {}), (platform::Rect{915, 0, 1915, 600}));          // (915, 0, 1915, B)
}

// Each frame is 70 pixels wide and spans y 378 to 617. The lefts step by 69, so neighbours share
// an edge column, and a wider gap between 267 and 417 separates the four inputs from the eight
// outputs.
TEST(PanelDescriptionTest, OnlyTarvoDrawsStripFrames)
{
    const auto& frames = DescribePanel(ModelId::Tarvo).stripFrames;
    ASSERT_EQ(frames.size(), 12u);
    const int lefts[] = {60, 129, 198, 267, 417, 486, 555, 624, 693, 762, 831, 900};
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], (platform::Rect{lefts[i], 378, lefts[i] + 70, 617}));
    for (ModelId m : {ModelId::Selka, ModelId::Wenro, ModelId::Ulmo})
        EXPECT_TRUE(DescribePanel(m).stripFrames.empty());
}

// Control classes are registered before BuildControls. The test then checks that every non-static
// id occurs once in the form and every bound id is distinct and present, that the built controls
// match the specs one to one, and that each built control lies inside the form's pixel area.
TEST(PanelDescriptionTest, FormHoldsEveryControlOnceWithinItsSize)
{
    RegisterControlClasses();
    // Form sizes in dialog units, listed by the ModelId integer value.
    const QSize sizes[] = {{571, 354}, {581, 353}, {573, 350}, {580, 353}};
    for (ModelId m : kModels) {
        const PanelDescription& panel = DescribePanel(m);
        const platform::FormTemplate& form = panel.form;
        SCOPED_TRACE(panel.Model().title);
        EXPECT_EQ(form.id, panel.Model().formId);
        EXPECT_EQ(form.units, sizes[static_cast<int>(m)]);

        std::map<int, int> count;
        for (const platform::ControlSpec& spec : form.controls)
            if (spec.id != platform::IDC_STATIC)
                ++count[spec.id];
        for (const auto& [id, n] : count)
            EXPECT_EQ(n, 1) << "id " << id;
        const std::vector<int> bound = BoundIds(panel);
        // A duplicate among the bound ids makes the set smaller than the vector.
        EXPECT_EQ(std::set<int>(bound.begin(), bound.end()).size(), bound.size());
        // count[] inserts a 0 for an id missing from the form, so a bound id with no spec fails
        // here rather than being skipped.
        for (int id : bound)
            EXPECT_EQ(count[id], 1) << "id " << id;

        QWidget parent;
        const platform::FormControls built = platform::BuildControls(form, &parent, nullptr);
        EXPECT_EQ(built.All().size(), form.controls.size());
        const QRect area(QPoint(0, 0), form.PixelSize());
        for (QWidget* control : built.All())
            EXPECT_TRUE(area.contains(control->geometry())) << control->objectName().toStdString();
        for (int id : bound)
            EXPECT_TRUE(built.Has(id)) << "id " << id;
    }
}

// The kind of widget each strip control is built as depends on the model's flags: faders are
// always CBitmapSlider, gain edits follow gainEntry, and name edits are read-only exactly when
// names.readOnly is set.
TEST(PanelDescriptionTest, FormControlKindsFollowTheModel)
{
    for (ModelId m : kModels) {
        const PanelDescription& panel = DescribePanel(m);
        SCOPED_TRACE(panel.Model().title);
        for (const StripControls& s : panel.strips) {
            const platform::ControlSpec* fader = panel.form.Find(s.fader);
            ASSERT_NE(fader, nullptr);
            EXPECT_EQ(fader->kind, platform::ControlKind::Custom);
            EXPECT_EQ(fader->customClass, QStringLiteral("CBitmapSlider"));
            EXPECT_EQ(panel.form.Find(s.gainEdit)->customClass,
                      panel.gainEntry == GainEntry::Text ? QStringLiteral("CEditTrans") : QStringLiteral("CNumEdit"));
            EXPECT_EQ((panel.form.Find(s.nameEdit)->style & platform::StyleReadOnly) != 0, panel.names.readOnly);
            // Only input strips get a CXPButton for their dialog id. Output dialog specs carry an
            // empty custom class.
            EXPECT_EQ(panel.form.Find(s.dialogButton)->customClass,
                      s.input ? QStringLiteral("CXPButton") : QString());
        }
    }
    // The Ulmo form keeps its lamp places as plain labels.
    QStringList captions;
    // Collects the captions of unnamed labels in form order. On Ulmo these are the lamp places: 1
    // and 2 for the inputs, then 1 to 4 for the outputs.
    for (const platform::ControlSpec& spec : DescribePanel(ModelId::Ulmo).form.controls)
        if (spec.kind == platform::ControlKind::Label && spec.id == platform::IDC_STATIC)
            captions << spec.caption;
    EXPECT_EQ(captions, (QStringList{"1", "2", "1", "2", "3", "4"}));
}
