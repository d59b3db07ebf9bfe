#pragma once

// COM for the host's one thread, initialised for apartment-threaded use while
// the object lives. Plain C++: it type-checks with the cross compiler. Does
// nothing outside Windows.
namespace host {

class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool initialised() const { return initialised_; }

private:
    bool initialised_ = false;
};

} // namespace host
