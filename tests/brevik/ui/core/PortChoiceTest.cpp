/*
 * Table-driven test of ChoosePort: each case gives a port list and a remembered name, then checks
 * the offered names, the preselected index, the chosen name and IsNone. The cases show the
 * expected rule. Entries with an empty name are left out. A remembered name is picked only on a
 * whole-name match, ignoring letter case, and the listed spelling is returned. Otherwise the port
 * made with FakePort's second argument true is picked, or else the first port. With no named port,
 * only "NULL" is offered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevik/ui/PortLines.h"
#include "brevik/ui/core/PortChoice.h"

namespace brevik {
namespace {

// `selected` is an index into `items`; a `portName` of "NULL" marks the case where no port can be
// chosen.
struct ChoiceCase {
    const char* what;
    std::vector<platform::ComPortInfo> ports;
    QString remembered;
    QStringList items;
    int selected;
    QString portName;
};

class PortChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PortChoiceTable, OffersTheNamedPortsAndPreselectsOne)
{
    const ChoiceCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const PortChoice choice = ChoosePort(c.ports, c.remembered);
    EXPECT_EQ(choice.items, c.items);
    EXPECT_EQ(choice.selected, c.selected);
    EXPECT_EQ(choice.portName, c.portName);
    // IsNone must be true exactly when "NULL" was chosen, as in the last two cases.
    EXPECT_EQ(choice.IsNone(), c.portName == "NULL");
}

// Only COM7 has the second argument true, so it is chosen (index 2) whenever the remembered name
// gives no match.
const std::vector<platform::ComPortInfo> kThree = {FakePort("COM1"), FakePort("COM3"), FakePort("COM7", true)};

// Cases are named by index because the `what` texts contain spaces and punctuation, which gtest
// does not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortChoiceTable,
    ::testing::Values(
        ChoiceCase{"no remembered port: the USB port", kThree, "", {"COM1", "COM3", "COM7"}, 2, "COM7"},
        ChoiceCase{"the remembered port still listed", kThree, "COM3", {"COM1", "COM3", "COM7"}, 1, "COM3"},
        ChoiceCase{"letter case aside, under the listed name", kThree, "com3", {"COM1", "COM3", "COM7"}, 1, "COM3"},
        ChoiceCase{"a remembered port gone: the USB port", kThree, "COM2", {"COM1", "COM3", "COM7"}, 2, "COM7"},
        ChoiceCase{"a mere prefix is no match", kThree, "COM", {"COM1", "COM3", "COM7"}, 2, "COM7"},
        ChoiceCase{"COM1 never selects COM10",
                   {FakePort("COM10"), FakePort("COM2"), FakePort("COM1")},
                   "COM1",
                   {"COM10", "COM2", "COM1"},
                   2,
                   "COM1"},
        ChoiceCase{"a remembered COM10 is not COM1",
                   {FakePort("COM1"), FakePort("COM2")}, "COM10", {"COM1", "COM2"}, 0, "COM1"},
        ChoiceCase{"the USB port COM1 beside COM10",
                   {FakePort("COM10"), FakePort("COM2"), FakePort("COM1", true)},
                   "",
                   {"COM10", "COM2", "COM1"},
                   2,
                   "COM1"},
        ChoiceCase{"no USB port: the first", {FakePort("COM1"), FakePort("COM3")}, "", {"COM1", "COM3"}, 0, "COM1"},
        ChoiceCase{"entries without a name are not offered",
                   {FakePort("", true), FakePort("COM4"), FakePort("COM5", true)}, "", {"COM4", "COM5"}, 1, "COM5"},
        ChoiceCase{"no port at all", {}, "COM3", {"NULL"}, 0, "NULL"},
        ChoiceCase{"no named port", {FakePort(""), FakePort("", true)}, "", {"NULL"}, 0, "NULL"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace brevik
