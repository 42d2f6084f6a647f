#include "corvane/panels/ProgramTransfer.h"

#include <QTimer>

#include <algorithm>
#include <bit>

#include "corvane/link/Connect.h"
#include "corvane/model/ChannelNames.h"
#include "corvane/model/CorvaneDoc.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/Frames.h"
#include "corvane/panels/PanelLinkState.h"
#include "corvane/panels/ProgramFiles.h"
#include "platform/CodePage.h"
#include "platform/DeviceMerge.h"

namespace corvane {

namespace {

template <typename Part, typename Record>
void PackShared(Part& part, const Record& record)
{
    part.mute = record.mute;
    part.polarity = record.polarity;
    part.delay = record.delay;
    part.gain = record.gain;
    part.name = record.name;
    for (std::size_t b = 0; b < part.bands.size(); ++b) {
        const EqBand& from = record.bands[b];
        ProgramBand& to = part.bands[b];
        to.gain = from.gain;
        to.frequency = from.frequency;
        to.bandwidth = from.bandwidth;
        to.slope = from.slope;
        to.type = from.type;
    }
}

bool ValidRow(int row)
{
    return row >= 0 && row < CProgramTransfer::kProgramCount;
}

bool ValidProgram(int program)
{
    return program >= 1 && program <= CProgramTransfer::kProgramCount;
}

}  // namespace

void SettingsToProgram(ProgramRecord& program, const CAudioData& settings, ChannelSpan channels)
{
    program.programName = settings.GetProgramName();
    for (int i = 0; i < channels.inputs && i < kInputCount; ++i) {
        const CChInData& record = *settings.GetInput(i);
        InputProgramPart& part = *program.GetInput(i);
        PackShared(part, record);
        part.firstFlag = record.switchByte;
        part.secondFlag = record.spareByte;
        part.gateThreshold = record.gateThreshold;
    }
    for (int j = 0; j < channels.outputs && j < kOutputCount; ++j) {
        const CChOutData& record = *settings.GetOutput(j);
        OutputProgramPart& part = *program.GetOutput(j);
        PackShared(part, record);
        part.sourceMask = record.sourceMask;
        part.highPassFrequency = record.highPassFrequency;
        part.highPassType = record.highPassType;
        part.highPassSlope = record.highPassSlope;
        part.lowPassFrequency = record.lowPassFrequency;
        part.lowPassType = record.lowPassType;
        part.lowPassSlope = record.lowPassSlope;
        part.limiterThreshold = record.limiterThreshold;
        part.limiterAttack = record.limiterAttack;
        part.limiterRelease = record.limiterRelease;
    }
}

// ---- CBankRowOrder ---------------------------------------------------------

void CBankRowOrder::Stamp(Stamps& stamps, unsigned parts, int first, int last)
{
    ++clock_;
    for (int part = 0; part < kParts; ++part) {
        if ((parts & (1u << part)) == 0)
            continue;
        for (int row = std::max(first, 0); row <= last && row < kRows; ++row)
            stamps[static_cast<std::size_t>(part)][static_cast<std::size_t>(row)] = clock_;
    }
}

void CBankRowOrder::Asked(unsigned parts, int first, int last)
{
    Stamp(asked_, parts, first, last);
}

void CBankRowOrder::Given(unsigned parts, int first, int last)
{
    Stamp(given_, parts, first, last);
}

bool CBankRowOrder::TakesAnswer(Part part, int row) const
{
    if (row < 0 || row >= kRows)
        return false;
    const int index = std::countr_zero(static_cast<unsigned>(part));
    if (index >= kParts)
        return false;
    const auto p = static_cast<std::size_t>(index);
    const auto r = static_cast<std::size_t>(row);
    // Both are 0 until the row is asked or given: an answer nobody is known
    // to have overtaken is taken.
    return given_[p][r] <= asked_[p][r];
}

void CBankRowOrder::Clear()
{
    clock_ = 0;
    for (auto& part : asked_)
        part.fill(0);
    for (auto& part : given_)
        part.fill(0);
}

// ---- CProgramTransfer -------------------------------------------------------

CProgramTransfer::CProgramTransfer(CConnect& link, CCorvaneDoc& document, const ModelDescriptor& model,
                                   IPanelLinkState& state, CProgramFiles& files, IProgramReport& report)
    : link_(link),
      document_(document),
      settings_(document.GetSettings()),
      model_(model),
      plan_(model.programs),
      family_(FrameFamilyOf(model)),
      state_(state),
      files_(files),
      report_(report)
{
}

std::vector<QString> CProgramTransfer::DeviceProgramNames() const
{
    std::vector<QString> names;
    for (const platform::ByteString& name : deviceNames_)
        names.push_back(platform::FromDevice(name));
    return names;
}

std::vector<QString> CProgramTransfer::PcProgramNames() const
{
    std::vector<QString> names;
    for (const ProgramRecord& program : document_.GetPrograms())
        names.push_back(platform::FromDevice(program.programName));
    return names;
}

int CProgramTransfer::NameLimit() const
{
    return static_cast<int>(family_.NameReplySize());
}

int CProgramTransfer::Queue(std::unique_ptr<platform::CSendData> frame)
{
    if (!frame)
        return 0;
    link_.Enqueue(std::move(frame));
    return 1;
}

bool CProgramTransfer::RefuseUnlinked()
{
    if (state_.IsLinked())
        return false;
    report_.ShowBox(QString::fromLatin1(kTextPleaseOpenComPort));
    return true;
}

bool CProgramTransfer::RefuseBeforeDownload(int lastRow)
{
    if (!downloadOnLine_ || lastRow < downloadReached_)
        return false;
    report_.ShowBox(QString::fromLatin1(kTextProgramsBeingRead));
    return true;
}

void CProgramTransfer::KeepRows(int first, int last)
{
    rows_.Given(CBankRowOrder::kBankName | CBankRowOrder::kBankChannels, first, last);
}

// ---- queueing ----------------------------------------------------------

int CProgramTransfer::RequestProgram(int program)
{
    if (!state_.IsLinked() || !ValidProgram(program))
        return 0;
    rows_.Asked(CBankRowOrder::kBankChannels, program - 1, program - 1);
    int queued = 0;
    for (int i = 0; i < plan_.recall.inputs; ++i)
        queued += Queue(family_.BuildQueryChannel(settings_, i, program));
    for (int j = 0; j < plan_.recall.outputs; ++j)
        queued += Queue(family_.BuildQueryChannel(settings_, kFirstOutputChannel + j, program));
    return queued;
}

int CProgramTransfer::QueueProgramStore(CAudioData& settings, int program, ChannelSpan span)
{
    int queued = Queue(family_.BuildProgramNameFrame(settings, program));
    for (int j = 0; j < span.outputs; ++j)
        queued += Queue(family_.BuildOutputBlockFrame(settings, j, program));
    for (int i = 0; i < span.inputs; ++i)
        queued += Queue(family_.BuildInputBlockFrame(settings, i, program));
    return queued;
}

int CProgramTransfer::SendProgram(int program)
{
    if (!state_.IsLinked() || !ValidProgram(program))
        return 0;
    return QueueProgramStore(settings_, program, plan_.store);
}

int CProgramTransfer::SendAllPrograms()
{
    if (!state_.IsLinked())
        return 0;
    int queued = 0;
    CAudioData scratch;
    for (int k = 1; k <= kProgramCount; ++k) {
        scratch.LoadFromProgram(*document_.GetProgram(k - 1));
        scratch.SetDeviceId(settings_.GetDeviceId());
        queued += QueueProgramStore(scratch, k, plan_.storeAll);
    }
    return queued;
}

int CProgramTransfer::RequestAllPrograms()
{
    if (!state_.IsLinked())
        return 0;
    rows_.Asked(CBankRowOrder::kBankChannels, 0, kProgramCount - 1);
    downloadOnLine_ = true;
    downloadReached_ = 0;
    int queued = 0;
    for (int p = 1; p <= kProgramCount; ++p) {
        for (int i = 0; i < plan_.readAll.inputs; ++i)
            queued += Queue(family_.BuildReadProgramRequest(settings_, i, p));
        for (int j = 0; j < plan_.readAll.outputs; ++j)
            queued += Queue(family_.BuildReadProgramRequest(settings_, kFirstOutputChannel + j, p));
    }
    return queued;
}

int CProgramTransfer::SendEmptyProgramName(int program)
{
    if (!ValidProgram(program))
        return 0;
    const platform::ByteString saved = settings_.GetProgramName();
    settings_.SetProgramName({});
    const int queued = Queue(family_.BuildProgramNameFrame(settings_, program));
    settings_.SetProgramName(saved);
    return queued;
}

// ---- actions -------------------------------------------------------------

bool CProgramTransfer::DeleteDeviceProgramName(int row)
{
    if (state_.ActionsWait() || !ValidRow(row))
        return false;
    if (RefuseUnlinked())
        return false;
    deviceNames_[static_cast<std::size_t>(row)].clear();
    document_.GetProgram(row)->programName.clear();
    rows_.Given(CBankRowOrder::kDeviceName | CBankRowOrder::kBankName, row, row);
    SendEmptyProgramName(row + 1);
    report_.ProgramNamesChanged();
    return true;
}

void CProgramTransfer::StartDownload(bool storeAfter)
{
    RequestAllPrograms();
    storeAfterDownload_ = storeAfter;
    programListCurrent_ = false;
    downloadRunning_ = true;
    storeAllRunning_ = false;
}

void CProgramTransfer::StoreToDevice(int row, const QString& nameText)
{
    const auto r = static_cast<std::size_t>(row);
    // An emptied name keeps the row's name rather than erasing the device's.
    platform::ByteString name = platform::ToDevice(FilterName(nameText, NameLimit()));
    if (name.empty())
        name = deviceNames_[r];
    settings_.SetProgramName(name);

    SettingsToProgram(*document_.GetProgram(row), settings_, plan_.convert);
    KeepRows(row, row);

    // The bank no longer agrees with the device until the next full transfer.
    programListCurrent_ = false;
    downloadRunning_ = false;
    storeAllRunning_ = false;

    if (!RefuseUnlinked()) {
        deviceNames_[r] = name;
        rows_.Given(CBankRowOrder::kDeviceName, row, row);
        SendProgram(row + 1);
    }
    report_.ProgramNamesChanged();
}

bool CProgramTransfer::Perform(int action, int deviceRow, int pcRow, const QString& nameText)
{
    if (state_.ActionsWait())
        return false;
    switch (action) {
    case PROGRAM_RECALL_FROM_DEVICE:
        if (!ValidRow(deviceRow) || RefuseUnlinked())
            return false;
        settings_.SetProgramName(platform::ToDevice(FilterName(nameText, NameLimit())));
        // What the user commits from now on is made over the recalled
        // program: it keeps the user's value when the program is loaded, and
        // goes out after the load, with the program's values around it.
        settings_.ClearChannelMarks();
        RequestProgram(deviceRow + 1);
        state_.HoldChangesUntilDrained();
        return true;
    case PROGRAM_STORE_TO_DEVICE:
        if (!ValidRow(deviceRow) || RefuseBeforeDownload(deviceRow))
            return false;
        StoreToDevice(deviceRow, nameText);
        return true;
    case PROGRAM_STORE_ALL_TO_DEVICE:
        if (RefuseUnlinked() || RefuseBeforeDownload(kProgramCount - 1))
            return false;
        KeepRows(0, kProgramCount - 1);
        // The device list shows the names the device holds once the bank
        // is stored, as a single store shows its name.
        for (int row = 0; row < kProgramCount; ++row)
            deviceNames_[static_cast<std::size_t>(row)] =
                family_.HeldProgramName(document_.GetProgram(row)->programName);
        rows_.Given(CBankRowOrder::kDeviceName, 0, kProgramCount - 1);
        SendAllPrograms();
        report_.ProgramNamesChanged();
        storeAfterDownload_ = false;
        programListCurrent_ = false;
        downloadRunning_ = false;
        storeAllRunning_ = true;
        return true;
    case PROGRAM_RECALL_ALL_FROM_DEVICE:
        if (RefuseUnlinked())
            return false;
        StartDownload(false);
        return true;
    case PROGRAM_RECALL_ALL_FROM_PC:
        if (!files_.LoadAllProgramsFile())
            return false;
        KeepRows(0, kProgramCount - 1);
        programListCurrent_ = false;
        downloadRunning_ = false;
        storeAllRunning_ = false;
        report_.ProgramNamesChanged();
        return true;
    case PROGRAM_STORE_ALL_TO_PC:
        if (programListCurrent_) {
            programListCurrent_ = false;
            storeAfterDownload_ = false;
            files_.StoreAllProgramsFile();
            return true;
        }
        if (RefuseUnlinked())
            return false;
        StartDownload(true);
        return true;
    case PROGRAM_RECALL_FROM_PC:
        if (!ValidRow(pcRow))
            return false;
        RecallProgramFromList(pcRow);
        return true;
    case PROGRAM_NO_ACTION:
        files_.StoreProgramFile();
        return true;
    case PROGRAM_STORE_ONE_TO_PC:
    default:
        return false;
    }
}

void CProgramTransfer::RecallProgramFromList(int index)
{
    const ProgramRecord* program = document_.GetProgram(index);
    if (!program)
        return;
    const CAudioData before = settings_;
    settings_.LoadFromProgram(*program);
    // The user chose this program: a read running now (the link start's, a
    // recall from the device) leaves its settings and its channels' names
    // alone.
    settings_.MarkUserSettings();
    settings_.SetAllChanged(1);
    if (family_.HasGateAndSource()) {
        for (int i = 0; i < model_.inputCount; ++i)
            settings_.GetInput(i)->SetGateChanged(1);
    }
    // A name the program changes goes to the device as a name edit sends
    // it: in its channel's whole frame, and as much of it as the device
    // holds (the bank keeps the whole name). A read's answer that brings
    // another name sends it too (CChannelData::MeetLoad).
    const auto sendChangedName = [this](CChannelData& record, const CChannelData& was) {
        record.SetName(family_.HeldChannelName(record.name));
        record.MarkUser(record.name);
        if (record.name != was.name)
            record.SetWholeChanged(1);
    };
    for (int i = 0; i < model_.inputCount; ++i)
        sendChangedName(*settings_.GetInput(i), *before.GetInput(i));
    for (int j = 0; j < model_.outputCount; ++j)
        sendChangedName(*settings_.GetOutput(j), *before.GetOutput(j));
    if (recalled_)
        recalled_(false);
}

// ---- replies -------------------------------------------------------------

std::optional<ProgramRecord> CProgramTransfer::TakeReceived(int program, ChannelSpan span)
{
    if (!ValidProgram(program))
        return std::nullopt;
    ProgramRecord& row = *document_.GetProgram(program - 1);
    ProgramRecord device = row;
    const ProgramRecord& received = link_.GetProgramRecord();
    // Channels after the one whose reply completes a read have not arrived.
    const int arrived = link_.GetChannelFrameCount();
    for (int i = 0; i < span.inputs && i < arrived; ++i)
        device.inputs[static_cast<std::size_t>(i)] = received.inputs[static_cast<std::size_t>(i)];
    for (int j = 0; j < span.outputs && kFirstOutputChannel + j < arrived; ++j)
        device.outputs[static_cast<std::size_t>(j)] = received.outputs[static_cast<std::size_t>(j)];
    // A store or a bank file asked after the read wins over its answer: the
    // device had not been given the stored program yet when it answered.
    platform::TakeDeviceField(row, device, !rows_.TakesAnswer(CBankRowOrder::kBankChannels, program - 1));
    return device;
}

void CProgramTransfer::OnProgramRecalled(int program)
{
    const std::optional<ProgramRecord> recalled = TakeReceived(program, plan_.recall);
    if (!recalled)
        return;
    // The device runs what it answered. What the user committed while the
    // reads were on the line stays, to be sent with the program's values
    // around it.
    settings_.LoadFromProgramKeepingUserValues(*recalled);
    if (recalled_)
        recalled_(true);
}

void CProgramTransfer::OnProgramReceived(int program)
{
    if (!TakeReceived(program, plan_.readAll))
        return;
    if (downloadOnLine_)
        downloadReached_ = program;
    if (program != kProgramCount)
        return;
    downloadOnLine_ = false;
    if (downloadRunning_ && state_.IsLinked())
        programListCurrent_ = true;
    downloadRunning_ = false;
    report_.ProgramNamesChanged();
    if (!storeAfterDownload_)
        return;
    storeAfterDownload_ = false;
    // The save dialog is modal: it waits until the receive step is over.
    QTimer::singleShot(0, &deferred_, [this] { files_.StoreAllProgramsFile(); });
}

void CProgramTransfer::OnProgramNamesReceived()
{
    // A row the user stored or deleted since the link start asked for the
    // names keeps what the user gave it: the device answered before it had
    // the store.
    const auto& names = link_.GetProgramNames();
    for (std::size_t k = 0; k < deviceNames_.size(); ++k) {
        const int row = static_cast<int>(k);
        platform::TakeDeviceField(deviceNames_[k], names[k], !rows_.TakesAnswer(CBankRowOrder::kDeviceName, row));
        platform::TakeDeviceField(document_.GetPrograms()[k].programName, names[k],
                                  !rows_.TakesAnswer(CBankRowOrder::kBankName, row));
    }
    report_.ProgramNamesChanged();
}

// ---- link ----------------------------------------------------------------

void CProgramTransfer::OnLinkChanged(bool linked)
{
    // A new link lists the device's names once it has sent them.
    if (linked)
        for (platform::ByteString& name : deviceNames_)
            name.clear();
    programListCurrent_ = false;
    storeAfterDownload_ = false;
    downloadRunning_ = false;
    storeAllRunning_ = false;
    downloadOnLine_ = false;
    downloadReached_ = 0;
    rows_.Clear();
    // The link start has asked the device for its program names.
    if (linked)
        rows_.Asked(CBankRowOrder::kDeviceName | CBankRowOrder::kBankName, 0, kProgramCount - 1);
}

void CProgramTransfer::OnTick()
{
    // An empty queue holds no read of a download (a reconnect empties it).
    if (link_.QueueSize() == 0)
        downloadOnLine_ = false;
    if (storeAllRunning_ && state_.IsLinked() && link_.QueueSize() == 0) {
        storeAllRunning_ = false;
        programListCurrent_ = true;
    }
}

}  // namespace corvane
