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

// Older rule, kept until both programs mark their users' commits: a field of
// a group whose changed flag is down (`held` false) takes the device's value;
// in a changed group a field that still equals its copy taken at the link's
// start (`atLink`) takes it too.
template <class T>
void TakeDeviceField(T& field, const T& device, const T& atLink, bool held)
{
    if (!held || field == atLink)
        field = device;
}

}  // namespace platform
