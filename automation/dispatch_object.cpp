/*
 * Gives each member the index at which AddMember stored it as its identifier. Name lookup is a
 * linear search in that order, so when two members share a name, the one added first always wins.
 * Invoke checks the identifier against the member count and then hands the kind and arguments to
 * the handler. The free helpers are for handlers that validate their own calls.
 */
#include "automation/dispatch_object.h"

namespace automation {

using Reason = AutomationError::Reason;

DispId DispatchObject::GetIDsOfNames(std::string_view name) {
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (members_[i].name == name) {
            return static_cast<DispId>(i);
        }
    }
    throw AutomationError(Reason::UnknownName, "unknown member " + std::string(name));
}

Variant DispatchObject::Invoke(DispId member, InvokeKind kind, std::span<const Variant> args) {
    // Negative values and values past the end are both rejected before indexing, because DispId is
    // signed.
    if (member < 0 || static_cast<std::size_t>(member) >= members_.size()) {
        throw AutomationError(Reason::UnknownName, "unknown member identifier");
    }
    return members_[static_cast<std::size_t>(member)].handler(kind, args);
}

void DispatchObject::AddMember(std::string name, Handler handler) {
    members_.push_back({std::move(name), std::move(handler)});
}

void RequireArgumentCount(std::span<const Variant> args, std::size_t least, std::size_t most) {
    if (args.size() < least || args.size() > most) {
        throw AutomationError(Reason::BadArguments, "wrong number of arguments");
    }
}

void RequireMethodCall(InvokeKind kind) {
    // PropertyGet and PropertyPut are rejected, so a method can't be read or assigned as a
    // property.
    if (kind != InvokeKind::Method && kind != InvokeKind::MethodOrPropertyGet) {
        throw AutomationError(Reason::BadArguments, "member is a method");
    }
}

}  // namespace automation
