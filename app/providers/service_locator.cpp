/*
 * Holds the type-erased side of the registry; the header's templates turn a type into a type_index
 * and cast the result back. An entry has either an object from the start or a factory that resolve
 * runs once it is asked for. Errors are thrown before the map is changed.
 */
#include "providers/service_locator.h"

#include <cxxabi.h>

ServiceLocator& ServiceLocator::instance() {
    static ServiceLocator locator;
    return locator;
}

std::string ServiceLocator::nameOf(std::type_index type) {
    int status = 0;
    // The demangled name is allocated with malloc, so it is released with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void ServiceLocator::add(std::type_index type, std::shared_ptr<void> object,
                         std::function<std::shared_ptr<void>()> factory) {
    // On a duplicate the entry in place stays, and the rejected object is released as the
    // exception leaves.
    if (m_entries.count(type))
        throw ServiceLocatorError(nameOf(type) + " is already registered");
    m_entries.emplace(type, Entry{std::move(object), std::move(factory)});
    if (m_observer)
        m_observer(Change::Registered, nameOf(type));
}

void* ServiceLocator::resolve(std::type_index type) {
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw ServiceLocatorError(nameOf(type) + " is not registered");
    if (!it->second.object) {
        // A factory that throws leaves the entry lazy; the next lookup tries again.
        auto made = it->second.factory();
        // The factory may register other types, and an insertion can rehash the map and invalidate
        // the iterator, so the entry is looked up again.
        it = m_entries.find(type);
        it->second.object = std::move(made);
    }
    return it->second.object.get();
}

std::shared_ptr<void> ServiceLocator::remove(std::type_index type, const void* object) {
    auto it = m_entries.find(type);
    // An instance that was already replaced cannot remove its successor.
    if (it == m_entries.end() || it->second.object.get() != object)
        throw ServiceLocatorError(nameOf(type) + " is not registered with this instance");
    // Moved out before the erase, so the object is still alive while the observer runs and the
    // caller decides when it goes.
    auto dropped = std::move(it->second.object);
    m_entries.erase(it);
    if (m_observer)
        m_observer(Change::Unregistered, nameOf(type));
    return dropped;
}

void ServiceLocator::reset() {
    m_entries.clear();
}
