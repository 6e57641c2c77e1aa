// The automation layer: object creation by ProgID, member lookup and invocation, variants.

#include "automation/automation.h"
#include "automation_reason.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "automation/dispatch_object.h"

namespace {

using automation_test::ReasonOf;

using automation::AutomationError;
using automation::InvokeKind;
using automation::Variant;
using automation::VarType;
using Reason = AutomationError::Reason;

// Every registry test uses this one ProgID, and TearDown removes it, so no factory carries over
// into the next test.
constexpr const char* kProgId = "Test.Object";

// An object with one method, Echo, that gives back its first argument and notes the kind.
class EchoObject : public automation::DispatchObject {
public:
    // The kind is recorded before the argument count is checked, so a call with the wrong count
    // still leaves its kind in kinds.
    EchoObject() {
        AddMember("Echo", [this](InvokeKind kind, std::span<const Variant> args) {
            kinds.push_back(kind);
            automation::RequireArgumentCount(args, 1, 1);
            return args[0].Resolved();
        });
    }
    std::vector<InvokeKind> kinds;
};

class RegistryTest : public ::testing::Test {
protected:
    void TearDown() override { automation::UnregisterServer(kProgId); }
};

// Distinct pointers show that CreateObject runs the factory on each call rather than keeping one
// instance.
TEST_F(RegistryTest, CreatesANewObjectEachTimeFromTheRegisteredServer) {
    automation::RegisterServer(kProgId, [] { return std::make_shared<EchoObject>(); });
    const auto first = automation::CreateObject(kProgId);
    const auto second = automation::CreateObject(kProgId);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
}

TEST_F(RegistryTest, CreationFailsWithTheReason) {
    EXPECT_EQ(ReasonOf([] { automation::CreateObject(kProgId); }), Reason::ServerNotRegistered);

    // A factory that throws a standard exception, throws a non-exception value, or returns null
    // must all give ServerUnavailable. Each pass registers again under the same ProgID.
    const std::vector<std::function<automation::DispatchPtr()>> failingFactories = {
        []() -> automation::DispatchPtr { throw std::runtime_error("cannot start"); },
        []() -> automation::DispatchPtr { throw 42; },
        []() -> automation::DispatchPtr { return nullptr; },
    };
    for (const auto& factory : failingFactories) {
        automation::RegisterServer(kProgId, factory);
        EXPECT_EQ(ReasonOf([] { automation::CreateObject(kProgId); }), Reason::ServerUnavailable);
    }

    // Once the ProgID is unregistered, the reason goes back to ServerNotRegistered rather than the
    // last factory's failure.
    automation::UnregisterServer(kProgId);
    EXPECT_EQ(ReasonOf([] { automation::CreateObject(kProgId); }), Reason::ServerNotRegistered);
}

TEST(DispatchTest, LooksMembersUpByExactNameAndPassesKindAndArguments) {
    EchoObject echo;
    Variant held(u"Proračun");
    // The argument refers to held, so an answer equal to held shows that Resolved() reads through
    // the reference.
    const Variant args[] = {Variant::ByRef(held)};
    const Variant answer = automation::CallMember(echo, "Echo", InvokeKind::Method, args);
    EXPECT_EQ(answer, held);
    EXPECT_EQ(echo.kinds, std::vector{InvokeKind::Method});

    // Lookup is case-sensitive, so "echo" fails like an absent name. An unknown dispatch id also
    // gives UnknownName, and a call without arguments trips RequireArgumentCount.
    EXPECT_EQ(ReasonOf([&] { echo.GetIDsOfNames("echo"); }), Reason::UnknownName);
    EXPECT_EQ(ReasonOf([&] { echo.GetIDsOfNames("Missing"); }), Reason::UnknownName);
    EXPECT_EQ(ReasonOf([&] { echo.Invoke(7, InvokeKind::Method, args); }), Reason::UnknownName);
    EXPECT_EQ(ReasonOf([&] { automation::CallMember(echo, "Echo", InvokeKind::Method); }),
              Reason::BadArguments);
}

TEST(VariantTest, TypedReadsFollowReferencesAndRefuseOtherTypes) {
    Variant number(std::int32_t{12});
    const Variant ref = Variant::ByRef(number);
    EXPECT_EQ(ref.Type(), VarType::ByRef);
    EXPECT_EQ(ref.AsInt32(), 12);
    // The reference refers to number itself, so a value assigned afterwards is read through it.
    number = Variant(std::int32_t{0});
    EXPECT_EQ(ref.AsInt32(), 0) << "a reference sees the variant it points at";

    EXPECT_EQ(Variant(u"x").Type(), VarType::String) << "a UTF-16 literal is no boolean";
    EXPECT_EQ(Variant(false).Type(), VarType::Bool);
    // A typed read of the wrong type throws BadArguments: through a reference, from an empty
    // Variant, or from a null object.
    EXPECT_EQ(ReasonOf([&] { (void)ref.AsBool(); }), Reason::BadArguments);
    EXPECT_EQ(ReasonOf([] { (void)Variant(true).AsInt32(); }), Reason::BadArguments);
    EXPECT_EQ(ReasonOf([] { (void)Variant().AsString(); }), Reason::BadArguments);
    EXPECT_EQ(ReasonOf([] { (void)Variant(automation::DispatchPtr{}).AsObject(); }),
              Reason::BadArguments);
}

}  // namespace
