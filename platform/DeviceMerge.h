#pragma once
// How a read of the device meets a setting the user may have edited while
// the read ran (both programs' records use it, field by field).

namespace platform {

// A field the user committed since the link started (`userMarked`) stays,
// to be sent with the device's values around it; every other field takes
// the device's newest value.
template <class T>
void TakeDeviceField(T& field, const T& device, bool userMarked)
{
    if (!userMarked)
        field = device;
}

}  // namespace platform
