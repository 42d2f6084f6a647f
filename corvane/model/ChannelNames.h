#pragma once
// Channel, box and program names: what a name edit keeps of a typed text and
// how a typed channel name is stored in its record. Every place that takes a
// name from the user goes through these.
#include <QString>
#include <vector>

namespace corvane {

class CAudioData;
class CChannelData;

// Names hold printable ASCII only, at most this many characters (one byte
// each on the device's code page).
inline constexpr int kNameLimit = 8;

// What a name edit keeps of a text: its printable ASCII characters (space to
// '~'), at most `limit` of them; every other character is dropped whole.
QString FilterName(const QString& text, int limit = kNameLimit);

// A name typed into the box-name dialog for output 0..7.
struct BoxNameEdit {
    int output = 0;
    QString name;

    bool operator==(const BoxNameEdit&) const = default;
};

// Stores a typed channel name in a record: its printable ASCII, at most the
// name limit, marks the name as the user's and raises the whole-channel flag.
void StoreChannelName(CChannelData& record, const QString& typed);

// Every output's name (Out1..Out8) as the box-name dialog shows it: the
// record's first 8 bytes, read from the device code page.
std::vector<QString> OutputNames(const CAudioData& settings);

}  // namespace corvane
