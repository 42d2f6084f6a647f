#pragma once
// The process-wide device ids shared by the connection dialog, the device-id
// dialog, the panels, the link objects and the model's program-name requests:
//   CurrentDeviceId - the id chosen for linking, 0 when none is known;
//   FoundIdTable    - one entry per device id 1..250: the id when that device
//                     answered a search ping, else 0.
// Everything runs on the user-interface thread; no locking.

#include <cstdint>
#include <vector>

namespace corvane {

inline constexpr int kMinDeviceId = 1;
inline constexpr int kMaxDeviceId = 250;

inline constexpr bool IsValidDeviceId(int id) { return id >= kMinDeviceId && id <= kMaxDeviceId; }

int CurrentDeviceId();
void SetCurrentDeviceId(int id);

class FoundIdTable {
public:
    // The entry of a device id; 0 for ids outside 1..250.
    static std::uint16_t Get(int id);
    // Sets the entry of a device id; ids outside 1..250 are ignored.
    static void Set(int id, std::uint16_t value);
    // Every entry 1..250 to 0.
    static void Clear();
    // The non-zero entries in id order.
    static std::vector<int> Found();
    // Every entry equal to oldId (and non-zero) becomes newId.
    static void Rename(int oldId, std::uint16_t newId);
};

// Back to the start-up state (no current id, nothing found); for tests.
void ResetDeviceIds();

}  // namespace corvane
