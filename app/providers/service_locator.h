#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

// The process-wide registry from a type to its one instance: singletons
// (registered with the instance, owned by the locator) and lazy singletons
// (a factory that runs at the first lookup, its result kept). Looking up an
// unregistered type or registering a type twice is an error. A QObject that is
// unregistered is deleted with deleteLater, so that a call already queued for
// it, or a QML binding still holding it, never reaches freed memory.
class ServiceLocator {
public:
    enum class Change { Registered, Unregistered };
    using Observer = std::function<void(Change, const std::string& typeName)>;

    static ServiceLocator& instance();

    template <class T> void registerSingleton(T* object) { add(typeid(T), wrap(object), nullptr); }
    template <class T> void registerLazySingleton(std::function<T*()> factory) {
        add(typeid(T), nullptr, [factory] { return wrap(factory()); });
    }
    template <class T> bool isRegistered() const { return m_entries.count(typeid(T)) > 0; }
    template <class T> T& get() { return *static_cast<T*>(resolve(typeid(T))); }
    // Removes the entry only when it holds this very instance. The instance is
    // released when the returned handle (usually dropped at once) goes.
    template <class T> std::shared_ptr<void> unregister(T* object) { return remove(typeid(T), object); }

    // Told of every registration and removal, with the type's name (tests, diagnostics).
    void setObserver(Observer observer) { m_observer = std::move(observer); }
    // Drops every entry (tests).
    void reset();

private:
    struct Entry {
        std::shared_ptr<void> object;
        std::function<std::shared_ptr<void>()> factory;
    };

    template <class T> static std::shared_ptr<void> wrap(T* object) {
        if constexpr (std::is_base_of_v<QObject, T>)
            return std::shared_ptr<void>(object, [](void* p) { static_cast<T*>(p)->deleteLater(); });
        else
            return std::shared_ptr<void>(object, [](void* p) { delete static_cast<T*>(p); });
    }

    void add(std::type_index type, std::shared_ptr<void> object,
             std::function<std::shared_ptr<void>()> factory);
    void* resolve(std::type_index type);
    std::shared_ptr<void> remove(std::type_index type, const void* object);
    static std::string nameOf(std::type_index type);

    std::unordered_map<std::type_index, Entry> m_entries;
    Observer m_observer;
};

class ServiceLocatorError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
