#pragma once
// What the limiter page and the noise-gate page share: a threshold, an
// attack (build time) and a release, each an edit with its spin, the
// release edit showing the text the page writes ("4X (1.2ms)"). The logic
// is CDynamicsPageLogic; neither page touches the graph.
#include <QPoint>
#include <array>

#include "brevik/ui/BrevikPage.h"
#include "brevik/ui/core/DynamicsPageLogic.h"

namespace brevik {

class CNumEdit;
class CNumSpin;

// The control ids of one page.
struct DynamicsIds {
    int threshold, thresholdSpin, attack, attackSpin, release, releaseSpin;
};

// Where one value of a page goes, in dialog units: its caption, then its
// edit with the spin on the right and the unit (if any) beyond.
struct DynamicsField {
    const char* caption;
    const char* unit;
    QPoint captionAt;
    QPoint editAt;
    int editWidth;
};

class CDynamicsPage : public CBrevikPage {
    Q_OBJECT
public:
    // The selected channel's limiter or gate (its own kind of record).
    void RefreshPage() override;
    // Writes the release text of what the page shows.
    void FormatRelease();

    const CDynamicsPageLogic& Logic() const { return logic_; }
    const DynamicsIds& Ids() const { return ids_; }

protected:
    // A page's form: threshold, attack and release placed as `fields` say.
    static platform::FormTemplate Form(int id, QSize units, const DynamicsIds& ids,
                                       const std::array<DynamicsField, 3>& fields);

    CDynamicsPage(DynamicsKind kind, const DynamicsIds& ids, platform::FormTemplate form, QWidget* parent);

    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;

private:
    CNumSpin* Spin(int id) const;
    // Shows the value of one spin (all three when 0) and the release text.
    // After an edit only its own spin is shown again, so text typed into
    // another edit stays.
    void Show(int spinId = 0);

    CDynamicsPageLogic logic_;
    DynamicsIds ids_;
};

}  // namespace brevik
