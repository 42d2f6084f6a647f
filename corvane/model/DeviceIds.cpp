/*
 * Holds process-wide device state: the current device id and a table of found ids indexed by
 * device id, where 0 marks an empty slot. Get and Set ignore ids that IsValidDeviceId refuses, and
 * Get then gives 0; ResetDeviceIds clears both.
 */
#include "corvane/model/DeviceIds.h"

#include <array>

namespace corvane {

namespace {

int g_currentDeviceId = 0;
// Slot 0 is unused so that the device id is the index.
std::array<std::uint16_t, kMaxDeviceId + 1> g_foundIds{};

}  // namespace

int CurrentDeviceId()
{
    return g_currentDeviceId;
}

void SetCurrentDeviceId(int id)
{
    g_currentDeviceId = id;
}

std::uint16_t FoundIdTable::Get(int id)
{
    return IsValidDeviceId(id) ? g_foundIds[static_cast<std::size_t>(id)] : 0;
}

void FoundIdTable::Set(int id, std::uint16_t value)
{
    if (IsValidDeviceId(id))
        g_foundIds[static_cast<std::size_t>(id)] = value;
}

void FoundIdTable::Clear()
{
    g_foundIds.fill(0);
}

std::vector<int> FoundIdTable::Found()
{
    std::vector<int> ids;
    // Lists the stored values, not the slot indices, in slot order, skipping empty slots.
    for (int id = kMinDeviceId; id <= kMaxDeviceId; ++id) {
        if (g_foundIds[static_cast<std::size_t>(id)] != 0)
            ids.push_back(g_foundIds[static_cast<std::size_t>(id)]);
    }
    return ids;
}

void FoundIdTable::Rename(int oldId, std::uint16_t newId)
{
    for (int id = kMinDeviceId; id <= kMaxDeviceId; ++id) {
        auto& entry = g_foundIds[static_cast<std::size_t>(id)];
        // The non-zero test keeps an oldId of 0 from filling empty slots with newId.
        if (entry != 0 && entry == oldId)
            entry = newId;
    }
}

void ResetDeviceIds()
{
    g_currentDeviceId = 0;
    FoundIdTable::Clear();
}

}  // namespace corvane
