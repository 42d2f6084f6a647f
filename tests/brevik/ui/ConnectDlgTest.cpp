// The connection dialog run modally as the view runs it, over the machine's
// ports plus one extra line, the port remembered from before.
#include <QAbstractButton>
#include <QComboBox>
#include <gtest/gtest.h>

#include "brevik/ui/ConnectDlg.h"
#include "support/DialogScript.h"
#include "tests/brevik/ui/PortLines.h"

namespace brevik {
namespace {

TEST(ConnectDlg, RunsOnTheRememberedPortAndReturnsTheChosenId)
{
    const ExtraPortLine line;

    const std::optional<ConnectChoice> choice = testsupport::RunModal(
        [] { return RunConnectDialog(nullptr, QString()); },
        [&](platform::CDialog& dlg) {
            auto* ports = qobject_cast<QComboBox*>(dlg.GetDlgItem(CConnectDlg::IDC_PORT_LIST));
            testsupport::Choose(ports, ports->findText(line.Name()));
            testsupport::Choose(qobject_cast<QComboBox*>(dlg.GetDlgItem(CConnectDlg::IDC_ID_LIST)), 24);
            qobject_cast<QAbstractButton*>(dlg.GetDlgItem(platform::IDOK))->click();
        });
    ASSERT_TRUE(choice);
    EXPECT_EQ(*choice, (ConnectChoice{line.Name(), 25}));

    // The port taken last time is offered first the next time; Cancel
    // returns nothing.
    QString shown;
    const std::optional<ConnectChoice> cancelled = testsupport::RunModal(
        [&] { return RunConnectDialog(nullptr, choice->port); },
        [&](platform::CDialog& dlg) {
            shown = qobject_cast<QComboBox*>(dlg.GetDlgItem(CConnectDlg::IDC_PORT_LIST))->currentText();
            qobject_cast<QAbstractButton*>(dlg.GetDlgItem(platform::IDCANCEL))->click();
        });
    EXPECT_EQ(shown, line.Name());
    EXPECT_FALSE(cancelled);
}

}  // namespace
}  // namespace brevik
