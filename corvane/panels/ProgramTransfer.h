#pragma once
// A front panel's 30 programs, without widgets: the eight actions of the
// program dialog, which move programs between the live settings, the
// document's bank, the device and the program files; the link's replies that
// end a recall, a download and the names read; the device's program names
// and the two flags that say whether the bank agrees with the device.
//
// What the panel and its session (PanelSession.h) call when:
//   Program button (not while the link state's ActionsWait()): run the
//       program dialog with DeviceProgramNames(), PcProgramNames() and
//       NameLimit(); its Delete calls DeleteDeviceProgramName(row); on OK
//       Perform(action, device row, PC row, name text).
//   WM_PROGRAM_RECALLED:        OnProgramRecalled(wParam).
//   WM_PROGRAM_RECEIVED:        OnProgramReceived(wParam).
//   WM_PROGRAM_NAMES_RECEIVED:  OnProgramNamesReceived().
//   link open, reconnect, close and loss: OnLinkChanged(linked).
//   each tick of timer 1, before the link logic's own step: OnTick().
// The report tells the panel what to show: boxes and changed name lists for
// an open dialog; the recalled hook tells the session that the live settings
// are to be shown again (strips with CPanelLogic::RefreshAllChannels, curves
// with ReloadCurves over the model's ProgramPlan::curves, then a repaint).
//
// Frames are only queued here; the link logic writes them. The reply
// handlers run nested inside the link's receive step: they raise no box, and
// the bank file that a download was asked to store is stored once the
// receive step has returned (dropped if this object has gone by then).
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "corvane/dialogs/ProgramAction.h"
#include "corvane/dialogs/ProgramDlg.h"
#include "corvane/model/ProgramRecord.h"
#include "corvane/panels/PanelDescription.h"
#include "corvane/panels/PanelLinkState.h"
#include "platform/Archive.h"
#include "platform/SendData.h"

namespace corvane {

class CAudioData;
class CConnect;
class CCorvaneDoc;
class CFrameFamily;
class CProgramFiles;

// A device action asked of an unlinked panel.
inline constexpr const char* kTextPleaseOpenComPort = "Please Open COM_port";
// A store over device programs that the running download has still to read.
inline constexpr const char* kTextProgramsBeingRead = "Device Programs Are Being Read!! Please Wait!!";

class IProgramReport {
public:
    virtual ~IProgramReport() = default;
    // A box with one of the fixed texts and an OK button; never asked from
    // inside the link's receive step.
    virtual void ShowBox(const QString& text) = 0;
    // The device or PC names changed (an open dialog shows them again).
    virtual void ProgramNamesChanged() = 0;
};

// Packs the span's live channels into `program`, which the caller starts as
// the program it replaces: program name, then per input mute, polarity,
// delay, gain, switch byte (first flag), spare byte (second flag), gate
// threshold, name and bands; per output mute, polarity, delay, gain, source
// mask, crossover, limiter, name and bands. Every other field keeps its
// value, so no field of the result is ever undefined.
void SettingsToProgram(ProgramRecord& program, const CAudioData& settings, ChannelSpan channels);

// The one rule by which the device's answers meet what the user gave the
// bank's rows while a read was on the line, the one asked last winning:
// per row and part, the moment the part was last read (asked) and last
// given (a store, a Delete, a bank file). A read's answer becomes the part
// only when its read was asked after the part was last given: the device
// answered before it had the user's store. The names read of a link start
// asks for the device list's and the bank's names, a program read for the
// bank's channels.
class CBankRowOrder {
public:
    static constexpr int kRows = 30;
    enum Part : unsigned {
        kDeviceName = 1,    // the device list's name (what the device holds)
        kBankName = 2,      // the name of the document's program
        kBankChannels = 4,  // the channels of the document's program
    };

    // Rows first..last (0..29) of `parts` were asked of the device.
    void Asked(unsigned parts, int first, int last);
    // Rows first..last of `parts` were given by the user.
    void Given(unsigned parts, int first, int last);
    // An answer to the last read of `part` of `row` becomes the part.
    bool TakesAnswer(Part part, int row) const;
    // A link started or ended: no read is on the line.
    void Clear();

private:
    static constexpr int kParts = 3;
    using Stamps = std::array<std::array<unsigned, kRows>, kParts>;
    void Stamp(Stamps& stamps, unsigned parts, int first, int last);

    unsigned clock_ = 0;
    Stamps asked_{};
    Stamps given_{};
};

class CProgramTransfer : public IProgramActions {
public:
    static constexpr int kProgramCount = 30;

    CProgramTransfer(CConnect& link, CCorvaneDoc& document, const ModelDescriptor& model,
                     IPanelLinkState& state, CProgramFiles& files, IProgramReport& report);
    CProgramTransfer(const CProgramTransfer&) = delete;
    CProgramTransfer& operator=(const CProgramTransfer&) = delete;

    const ProgramPlan& Plan() const { return plan_; }

    // Told when the live settings are a program now: every strip, name and
    // curve is to show it again; `bandsOn`: every curve band of the model
    // was switched on first (a recall from the device).
    void SetRecalledHook(std::function<void(bool bandsOn)> hook) { recalled_ = std::move(hook); }

    // ---- what the program dialog shows (IProgramActions) ----
    // The device's program names as last read or stored (index = program - 1).
    std::vector<QString> DeviceProgramNames() const override;
    // The names of the document's 30 programs: what a PC recall gives.
    std::vector<QString> PcProgramNames() const override;
    // Characters of a program name the device gives back: 12 or 8.
    int NameLimit() const;

    // The dialog's Delete on device row 0..29: linked, the row's name
    // becomes empty in the device list and in the document's program (the
    // bank's names are the device's, as the names read gives them) and an
    // empty name is queued for its program; unlinked "Please Open COM_port"
    // and nothing changes. True when queued.
    bool DeleteDeviceProgramName(int row) override;

    // The dialog's OK. Rows are 0..29; `nameText` is the dialog's name. Does
    // nothing while actions wait. Unlinked, the device actions say "Please
    // Open COM_port" and change nothing; Store Program to Device still puts
    // the live settings into the document's program. While a download has
    // still to read a program, storing it (Store Program to Device into its
    // row, Store all Program to Device) says "Device Programs Are Being
    // Read!! Please Wait!!" and changes nothing. True when the action ran
    // (wholly or, unlinked, its document part).
    //
    // Overlapping transfers: a read's answer becomes the bank's row, and the
    // names read's the row's names, only when no store, Delete or bank file
    // was asked for that row after the read (CBankRowOrder); the live
    // settings take a recalled program in any case, since the device runs
    // it.
    bool Perform(int action, int deviceRow, int pcRow, const QString& nameText);

    // ---- queueing (each queues nothing unlinked; returns frames queued) ----
    int RequestProgram(int program);
    int SendProgram(int program);
    int SendAllPrograms();
    int RequestAllPrograms();
    int SendEmptyProgramName(int program);

    // The document's program index 0..29 becomes the live settings, every
    // parameter marked for sending (the gates too on models with them).
    void RecallProgramFromList(int index);

    // ---- replies of the link ----
    void OnProgramRecalled(int program);
    void OnProgramReceived(int program);
    void OnProgramNamesReceived();

    // ---- link ----
    // A link started (to whichever device: the device names are emptied
    // until it sends its own) or ended: the download, store-all and bank
    // flags start again.
    void OnLinkChanged(bool linked);
    void OnTick();

    // The document's bank agrees with the device: set when a download's
    // program 30 has arrived or a store-all has drained, while linked.
    bool ProgramListCurrent() const { return programListCurrent_; }
    // The bank file is stored when the running download's program 30 arrives.
    bool StoreAfterDownload() const { return storeAfterDownload_; }

private:
    int Queue(std::unique_ptr<platform::CSendData> frame);
    // One program's name frame, then the span's whole outputs and inputs
    // of `model`.
    int QueueProgramStore(CAudioData& settings, int program, ChannelSpan span);
    // Document program `program` with the link's received parts of the
    // span's channels that have arrived (its name kept): what the device
    // answered. It becomes the document's program unless the row is kept.
    // Nothing for a program outside 1..30.
    std::optional<ProgramRecord> TakeReceived(int program, ChannelSpan span);
    bool RefuseUnlinked();
    // A download runs that has not read the program of `lastRow` yet (it
    // reads them in order, so a store of the whole bank asks of the last
    // row): the box, and true.
    bool RefuseBeforeDownload(int lastRow);
    // Rows first..last were given a program (a store, a bank file): a read
    // asked before leaves them alone.
    void KeepRows(int first, int last);
    void StartDownload(bool storeAfter);
    void StoreToDevice(int row, const QString& nameText);

    CConnect& link_;
    CCorvaneDoc& document_;
    CAudioData& settings_;
    const ModelDescriptor& model_;
    const ProgramPlan& plan_;
    const CFrameFamily& family_;
    IPanelLinkState& state_;
    CProgramFiles& files_;
    IProgramReport& report_;
    std::function<void(bool)> recalled_;

    std::array<platform::ByteString, kProgramCount> deviceNames_{};
    bool programListCurrent_ = false;
    bool storeAfterDownload_ = false;
    // A download started by an action runs (its program 30 is awaited).
    bool downloadRunning_ = false;
    // A store-all waits in the queue (it counts once the queue has drained).
    bool storeAllRunning_ = false;
    // The reads of a download are on the line; programs 1..downloadReached_
    // have arrived.
    bool downloadOnLine_ = false;
    int downloadReached_ = 0;
    // Per row (program - 1): whether a read's answer replaces what the user
    // gave the row since that read was asked.
    CBankRowOrder rows_;
    // Deferred calls are queued on this object: they go with it.
    QObject deferred_;
};

}  // namespace corvane
