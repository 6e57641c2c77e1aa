/*
 * Keeps a process-wide map from ProgID to server factory, guarded by one mutex, and builds objects
 * through it. CreateObject turns every factory failure into ServerUnavailable, except
 * ServerNotInstalled, which it passes on unchanged. The typed reads of Variant follow a
 * by-reference variant one step and throw BadArguments when the type differs. CallMember joins
 * name lookup and invocation, so any lookup failure is thrown before Invoke runs.
 */
#include "automation/automation.h"

#include <map>
#include <mutex>

namespace automation {
namespace {

using Reason = AutomationError::Reason;

[[noreturn]] void ThrowTypeMismatch(const char* wanted) {
    throw AutomationError(Reason::BadArguments, std::string("argument is not ") + wanted);
}

class Registry {
public:
    void Set(const std::string& progId, ServerFactory factory) {
        const std::lock_guard lock(mutex_);
        factories_[progId] = std::move(factory);
    }

    void Remove(const std::string& progId) {
        const std::lock_guard lock(mutex_);
        factories_.erase(progId);
    }

    // A copy, so that the factory runs without the lock held and may itself register servers.
    ServerFactory Find(const std::string& progId) {
        const std::lock_guard lock(mutex_);
        const auto it = factories_.find(progId);
        return it == factories_.end() ? ServerFactory{} : it->second;
    }

private:
    std::mutex mutex_;
    // The transparent comparator std::less<> lets the map compare keys without building a
    // temporary key for each comparison.
    std::map<std::string, ServerFactory, std::less<>> factories_;
};

Registry& TheRegistry() {
    // A function-local static, so it is built on first use, and that first use is thread-safe
    // under C++11.
    static Registry registry;
    return registry;
}

}  // namespace

Variant Variant::ByRef(Variant& target) {
    Variant v;
    v.value_ = &target;
    return v;
}

// Follows only one level. A by-reference variant whose target is itself by-reference resolves to
// that inner reference, and any As* read on it then throws.
const Variant& Variant::Resolved() const {
    if (const auto* target = std::get_if<Variant*>(&value_)) {
        return **target;
    }
    return *this;
}

bool Variant::AsBool() const {
    const auto* v = std::get_if<bool>(&Resolved().value_);
    if (v == nullptr) {
        ThrowTypeMismatch("a boolean");
    }
    return *v;
}

std::int32_t Variant::AsInt32() const {
    const auto* v = std::get_if<std::int32_t>(&Resolved().value_);
    if (v == nullptr) {
        ThrowTypeMismatch("a 32-bit integer");
    }
    return *v;
}

const std::u16string& Variant::AsString() const {
    const auto* v = std::get_if<std::u16string>(&Resolved().value_);
    if (v == nullptr) {
        ThrowTypeMismatch("a string");
    }
    return *v;
}

const DispatchPtr& Variant::AsObject() const {
    const auto* v = std::get_if<DispatchPtr>(&Resolved().value_);
    // A variant that holds a null object pointer counts as a mismatch, so a returned reference is
    // never null.
    if (v == nullptr || *v == nullptr) {
        ThrowTypeMismatch("an object");
    }
    return *v;
}

Variant CallMember(Dispatch& object, std::string_view name, InvokeKind kind,
                   std::span<const Variant> args) {
    const DispId member = object.GetIDsOfNames(name);
    return object.Invoke(member, kind, args);
}

void RegisterServer(const std::string& progId, ServerFactory factory) {
    TheRegistry().Set(progId, std::move(factory));
}

void UnregisterServer(const std::string& progId) {
    TheRegistry().Remove(progId);
}

DispatchPtr CreateObject(const std::string& progId) {
    const ServerFactory factory = TheRegistry().Find(progId);
    if (!factory) {
        throw AutomationError(Reason::ServerNotRegistered, "no server registered for " + progId);
    }
    DispatchPtr object;
    // AutomationError is caught before std::exception because it derives from std::runtime_error.
    // For example, a nested CreateObject that throws ServerNotRegistered comes out as
    // ServerUnavailable with this progId prefixed to its message.
    try {
        object = factory();
    } catch (const AutomationError& e) {
        if (e.GetReason() == Reason::ServerNotInstalled) {
            throw;
        }
        throw AutomationError(Reason::ServerUnavailable, progId + ": " + e.what());
    } catch (const std::exception& e) {
        throw AutomationError(Reason::ServerUnavailable, progId + ": " + e.what());
    } catch (...) {
        throw AutomationError(Reason::ServerUnavailable, progId + ": the server failed to start");
    }
    if (object == nullptr) {
        throw AutomationError(Reason::ServerUnavailable, progId + ": the server gave no object");
    }
    return object;
}

}  // namespace automation
