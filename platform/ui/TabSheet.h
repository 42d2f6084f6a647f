#pragma once
// Tab kit: a row of tabs drawn by us over a page area. Each tab may carry a
// page (a widget the sheet takes as its child and keeps in the page area);
// the page of the selected tab is shown and every other page hidden.
//
// As with the system's tab control, only the user's choice is reported:
// a click on a tab, or Left/Right while the sheet has the focus, selects it
// and emits currentChanged(index). SetCurSel selects quietly, so an owner
// that changes the tab from its own code is not called back.
#include <QString>
#include <QWidget>
#include <vector>

namespace platform {

class CTabSheet : public QWidget {
    Q_OBJECT
public:
    // Height of the tab row; the page area starts below it.
    static constexpr int kTabRowHeight = 20;

    explicit CTabSheet(QWidget* parent = nullptr);
    ~CTabSheet() override;

    // Inserts a tab at `index` (clamped to 0..count) and returns where it
    // went. The page (may be null) becomes the sheet's child, placed in the
    // page area and hidden unless its tab is selected. The first tab is
    // selected when it comes.
    int InsertPage(int index, const QString& text, QWidget* page = nullptr);
    int AddPage(const QString& text, QWidget* page = nullptr) { return InsertPage(Count(), text, page); }
    // Removes the tab and hands back its page, hidden and still the sheet's
    // child (nullptr for a bad index or a tab without page). When the
    // selected tab goes, the tab that takes its place (else the last one) is
    // selected quietly.
    QWidget* RemovePage(int index);

    int Count() const { return static_cast<int>(tabs_.size()); }
    QWidget* Page(int index) const;
    int IndexOf(const QWidget* page) const;
    QString TabText(int index) const;
    void SetTabText(int index, const QString& text);

    // Selects the tab, shows its page and hides the others; emits nothing.
    // Returns the previously selected index, -1 for a bad index (nothing
    // changes then) or when none was selected.
    int SetCurSel(int index);
    int GetCurSel() const { return current_; }

    // The area the pages fill, in the sheet's coordinates.
    QRect PageRect() const;
    QRect TabRect(int index) const;
    // The tab under the point, or -1.
    int TabAt(QPoint p) const;

    QSize sizeHint() const override;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Selects the tab as the user chose it: quietly, then tells.
    void Choose(int index);
    void ShowCurrentPage();

    struct Tab {
        QString text;
        QWidget* page;
    };
    std::vector<Tab> tabs_;
    int current_ = -1;
};

}  // namespace platform
