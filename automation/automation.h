#pragma once

// Late-bound automation objects: a server is registered under a ProgID, an object is created
// from that ProgID, and its members are looked up by name and invoked with positional
// arguments held in variants. Plain C++ so that the report layer can drive an office server
// without knowing what implements it.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace automation {

class Dispatch;
using DispatchPtr = std::shared_ptr<Dispatch>;

// Every failure of the automation layer and of the servers behind it.
class AutomationError : public std::runtime_error {
public:
    enum class Reason {
        ServerNotRegistered,  // no server for the ProgID
        ServerUnavailable,    // the server's factory failed
        ServerNotInstalled,   // the program behind the server is not installed
        UnknownName,          // the object has no member of that name
        BadArguments,         // wrong count or type of arguments, or a wrong kind of call
        CallFailed,           // the member ran and failed
    };

    AutomationError(Reason reason, const std::string& message)
        : std::runtime_error(message), reason_(reason) {}

    Reason GetReason() const noexcept { return reason_; }

private:
    Reason reason_;
};

enum class VarType { Empty, Bool, Int32, String, Object, ByRef };

// An automation value: empty, a boolean, a 32-bit integer, a UTF-16 string, an object, or a
// by-reference pointer to another variant (which must outlive every use of the reference).
class Variant {
public:
    Variant() = default;
    explicit Variant(bool value) : value_(value) {}
    explicit Variant(std::int32_t value) : value_(value) {}
    explicit Variant(std::u16string value) : value_(std::move(value)) {}
    explicit Variant(const char16_t* value) : value_(std::u16string(value)) {}
    // Without this a narrow string literal would silently become the boolean true.
    explicit Variant(const char*) = delete;
    explicit Variant(DispatchPtr object) : value_(std::move(object)) {}

    // A variant that refers to target: a callee reads, and may write, the target itself.
    static Variant ByRef(Variant& target);

    VarType Type() const noexcept { return static_cast<VarType>(value_.index()); }
    bool IsByRef() const noexcept { return Type() == VarType::ByRef; }

    // The value itself: the referred-to variant for a by-reference one, else *this.
    const Variant& Resolved() const;

    // Typed reads; each follows a by-reference variant first. A value of another type throws
    // AutomationError(BadArguments); no conversion between types is made.
    bool AsBool() const;
    std::int32_t AsInt32() const;
    const std::u16string& AsString() const;
    const DispatchPtr& AsObject() const;

    // Equal when of the same type and value; objects and references compare by identity.
    friend bool operator==(const Variant&, const Variant&) = default;

private:
    std::variant<std::monostate, bool, std::int32_t, std::u16string, DispatchPtr, Variant*> value_;
};

enum class InvokeKind {
    Method,
    PropertyGet,
    MethodOrPropertyGet,  // a member called without arguments whose result is used
    PropertyPut,          // the one argument is the new value
};

using DispId = std::int32_t;

// A late-bound object. Members are found by exact name, then invoked by their identifier.
class Dispatch {
public:
    virtual ~Dispatch() = default;

    // The identifier of the member called name. Throws AutomationError(UnknownName) when the
    // object has no such member.
    virtual DispId GetIDsOfNames(std::string_view name) = 0;

    // Calls the member; args are positional, first argument first. Gives the member's result
    // (empty when it has none). Throws AutomationError on any failure; a server may also let
    // other exceptions through, so callers that must not fail catch everything.
    virtual Variant Invoke(DispId member, InvokeKind kind, std::span<const Variant> args) = 0;
};

// Looks name up on object and invokes it: GetIDsOfNames followed by Invoke.
Variant CallMember(Dispatch& object, std::string_view name, InvokeKind kind,
                   std::span<const Variant> args = {});

// Makes an object of the server for a ProgID. The factory may throw or give nullptr when the
// server cannot start.
using ServerFactory = std::function<DispatchPtr()>;

// Registers (or replaces) the server for progId. Safe to call from any thread.
void RegisterServer(const std::string& progId, ServerFactory factory);

// Removes the server for progId; nothing happens when none is registered.
void UnregisterServer(const std::string& progId);

// Creates a new object of the server registered for progId; never gives nullptr. Throws
// AutomationError(ServerNotRegistered) when there is no server, and
// AutomationError(ServerUnavailable) when its factory throws or gives nullptr; a factory's own
// AutomationError(ServerNotInstalled) passes through unchanged.
DispatchPtr CreateObject(const std::string& progId);

}  // namespace automation
