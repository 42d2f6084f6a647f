#pragma once
// Channel, box and program names: what a name edit keeps of a typed text,
// what it shows of a record's name and how a typed channel name is stored in
// its record. Every place that takes a name from the user goes through these.
//
// A channel name reaches the device in its whole-channel frame, whose name
// field holds fewer bytes than a record or a file may (the frame family's
// ChannelNameSize(), counted in code-page bytes: a Chinese character takes
// two). The name edits therefore take no more than that, a
// typed name is stored as the device will hold it, and a record's name is
// shown as the device holds it once sent: the window never shows a name the
// device cannot hold. A longer name loaded from a file stays whole in its
// record (and in the file saved from it) until the user commits a name.
#include <QString>
#include <cstddef>
#include <vector>

#include "platform/Archive.h"

namespace corvane {

class CAudioData;
class CChannelData;
class CFrameFamily;

// What a program-name or interface-text edit keeps of a text: its printable
// ASCII characters (space to '~'), at most `limit` of them; every other
// character is dropped whole. The device's replies carry those texts as
// printable ASCII only, so that is all they take; `limit` counts bytes too.
QString FilterName(const QString& text, int limit);

// What a channel-name edit keeps of a text: its printable ASCII characters
// (one byte each on the device's code page) and the characters the code page
// writes in two bytes, such as Chinese ones, as long as they fit in
// `maxBytes`; the text ends before the first character that does not fit.
// Every other character is dropped whole. The device keeps a channel name's
// bytes as they are, so it holds and reads back all of these.
QString FilterChannelName(const QString& text, int maxBytes);

// A name typed into the box-name dialog for output 0..7.
struct BoxNameEdit {
    int output = 0;
    QString name;

    bool operator==(const BoxNameEdit&) const = default;
};

// What a name edit shows of a record's channel name: the part the device
// holds once the name is sent (HeldChannelName of the family).
QString ShownChannelName(const platform::ByteString& name, const CFrameFamily& family);

// Stores a typed channel name in a record: what FilterChannelName keeps of
// it within what the device holds, marks the name as the user's and raises the
// whole-channel flag.
void StoreChannelName(CChannelData& record, const QString& typed, const CFrameFamily& family);

// Every output's name (Out1..Out8) as the box-name dialog shows it: as the
// name edits show it (ShownChannelName).
std::vector<QString> OutputNames(const CAudioData& settings, const CFrameFamily& family);

// A channel name in a live-settings or bank file, stored or loaded. The file
// gets the name's whole characters within `maxBytes` (all of it without);
// a loaded name loses a lead byte that ends it without its trail byte (see
// platform::WholeCharacters), which a file saved before output names were
// cut at a whole character may hold. A loaded name is not cut otherwise.
void SerializeChannelName(platform::CArchive& ar, platform::ByteString& name,
                          std::size_t maxBytes = platform::ByteString::npos);

}  // namespace corvane
