#include "windows/com_apartment.h"

#ifdef _WIN32

#include <objbase.h>

namespace host {

// S_FALSE (already initialised on this thread) also needs its CoUninitialize.
ComApartment::ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment() {
    if (initialised_)
        CoUninitialize();
}

} // namespace host

#else

namespace host {
ComApartment::ComApartment() = default;
ComApartment::~ComApartment() = default;
} // namespace host

#endif
