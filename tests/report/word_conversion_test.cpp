// The conversion's conversation with "Word.Application", checked against a recording server.

#include "report/word_conversion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "automation/automation.h"
#include "automation/native_utf16.h"

namespace automation {
// Readable variants in failure messages.
void PrintTo(const Variant& v, std::ostream* os) {
    // gtest finds this PrintTo by argument-dependent lookup, which is why it lives in namespace
    // automation. A by-reference variant prints the value it points to by calling itself again,
    // and a string is shown only by its length in UTF-16 units.
    switch (v.Type()) {
        case VarType::Empty:
            *os << "empty";
            return;
        case VarType::Bool:
            *os << (v.AsBool() ? "true" : "false");
            return;
        case VarType::Int32:
            *os << "int32 " << v.AsInt32();
            return;
        case VarType::String:
            *os << "string of " << v.AsString().size() << " UTF-16 units";
            return;
        case VarType::Object:
            *os << "object";
            return;
        case VarType::ByRef:
            *os << "by reference to ";
            PrintTo(v.Resolved(), os);
            return;
    }
}
}  // namespace automation

namespace {

using automation::AutomationError;
using automation::DispatchPtr;
using automation::DispId;
using automation::InvokeKind;
using automation::Variant;
using Reason = AutomationError::Reason;

// Short names of the invoke kinds, for printed calls.
const char* KindName(InvokeKind k) {
    switch (k) {
        case InvokeKind::Method:
            return "method";
        case InvokeKind::PropertyGet:
            return "get";
        case InvokeKind::MethodOrPropertyGet:
            return "method-or-get";
        case InvokeKind::PropertyPut:
            return "put";
    }
    return "?";
}

// One argument as the server saw it: how it was passed and the value behind it.
struct Arg {
    bool byRef;
    Variant value;
    // Defaulted equality compares both the flag and the value, so a value passed where a reference
    // was expected fails the match.
    friend bool operator==(const Arg&, const Arg&) = default;
};
// Val and Ref build expected arguments passed by value and by reference.
Arg Val(Variant v) {
    return {false, std::move(v)};
}
Arg Ref(Variant v) {
    return {true, std::move(v)};
}

// One invocation as the server recorded it. Defaulted equality lets whole recorded sequences be
// compared with the expected ones.
struct Call {
    int application;     // which created application the object belongs to, from 1
    std::string object;  // "app", "documents" or "document"
    std::string member;
    InvokeKind kind;
    std::vector<Arg> args;
    friend bool operator==(const Call&, const Call&) = default;
};

// Prints a call as app<n>.object.member [kind] followed by its arguments, for readable mismatch
// messages.
void PrintTo(const Call& c, std::ostream* os) {
    *os << "app" << c.application << "." << c.object << "." << c.member << " [" << KindName(c.kind)
        << "](";
    for (const Arg& a : c.args) {
        *os << (a.byRef ? " ref " : " val ");
        automation::PrintTo(a.value, os);
    }
    *os << " )";
}

// The ways the scripted member can fail: an AutomationError from Invoke, an unknown name from
// GetIDsOfNames, or an exception of another type (std::bad_alloc).
enum class Failure { None, AutomationErr, UnknownName, ForeignException };

std::string FailureName(Failure f) {
    switch (f) {
        case Failure::None:
            return "None";
        case Failure::AutomationErr:
            return "AutomationError";
        case Failure::UnknownName:
            return "UnknownName";
        case Failure::ForeignException:
            return "ForeignException";
    }
    return "?";
}

// What the recording server does, and what it saw.
struct Script {
    // The one member that misbehaves, in the way failure says; with None, every member works.
    std::string failingMember;
    Failure failure = Failure::None;
    // Every invocation on every object of every application, in the order made.
    std::vector<Call> calls;
    // The number of times the factory ran, which also numbers each new application.
    int created = 0;
};

// A fake dispatch object that records every invocation into the shared Script. Each object hands
// out ids as indices into its own names_, so an id is valid only on the object that issued it. An
// invoked call is recorded before any scripted failure is thrown, so a failing call still appears
// in the list.
class RecordingObject : public automation::Dispatch {
public:
    RecordingObject(Script& script, int application, std::string object)
        : script_(script), application_(application), object_(std::move(object)) {}

    DispId GetIDsOfNames(std::string_view name) override {
        // The unknown-name failure is thrown before any id exists, so that member is never invoked
        // or recorded; FailingStepTest therefore drops it from the expected list.
        if (name == script_.failingMember && script_.failure == Failure::UnknownName) {
            throw AutomationError(Reason::UnknownName, "unknown");
        }
        // A name looked up twice gets a new id each time, and both ids lead back to the same name.
        names_.emplace_back(name);
        return static_cast<DispId>(names_.size() - 1);
    }

    Variant Invoke(DispId id, InvokeKind kind, std::span<const Variant> args) override {
        const std::string member = names_.at(static_cast<std::size_t>(id));
        Call call{application_, object_, member, kind, {}};
        for (const Variant& a : args) {
            // By-reference arguments are stored as their resolved values together with the flag,
            // so expected calls can compare plain values.
            call.args.push_back({a.IsByRef(), a.Resolved()});
        }
        script_.calls.push_back(call);
        if (member == script_.failingMember) {
            if (script_.failure == Failure::AutomationErr) {
                throw AutomationError(Reason::CallFailed, "failed");
            }
            if (script_.failure == Failure::ForeignException) {
                throw std::bad_alloc();
            }
        }
        // Documents and Open answer with child objects that share the script and the application
        // number, so calls on them are attributed to the right application. Every other member
        // returns an empty variant.
        if (member == "Documents") {
            return Variant(Child("documents"));
        }
        if (member == "Open") {
            return Variant(Child("document"));
        }
        return {};
    }

private:
    DispatchPtr Child(std::string object) {
        return std::make_shared<RecordingObject>(script_, application_, std::move(object));
    }

    Script& script_;
    int application_;
    std::string object_;
    std::vector<std::string> names_;
};

// Paths with non-ASCII letters and a blank, given with the UTF-16 forms the server must receive.
const std::filesystem::path kSource = "/tmp/Izvještaj č_privremeno.rtf";
const std::filesystem::path kTarget = "/tmp/Izvještaj č.docx";
const std::u16string kSource16 = u"/tmp/Izvještaj č_privremeno.rtf";
const std::u16string kTarget16 = u"/tmp/Izvještaj č.docx";

// The exact conversation of one successful conversion: Visible set to false, DisplayAlerts to 0,
// Documents fetched, Open on the source, SaveAs with the target and format, then Close and Quit,
// each given false. The paths and the format go by reference and the flags by value.
std::vector<Call> ExpectedCalls(std::int32_t format, int application = 1) {
    return {
        {application, "app", "Visible", InvokeKind::PropertyPut, {Val(Variant(false))}},
        {application,
         "app",
         "DisplayAlerts",
         InvokeKind::PropertyPut,
         {Val(Variant(std::int32_t{0}))}},
        {application, "app", "Documents", InvokeKind::MethodOrPropertyGet, {}},
        {application, "documents", "Open", InvokeKind::Method, {Ref(Variant(kSource16))}},
        {application,
         "document",
         "SaveAs",
         InvokeKind::Method,
         {Ref(Variant(kTarget16)), Ref(Variant(format))}},
        {application, "document", "Close", InvokeKind::Method, {Val(Variant(false))}},
        {application, "app", "Quit", InvokeKind::Method, {Val(Variant(false))}},
    };
}

// Only the member names, for tests that check the order of calls but not their arguments.
std::vector<std::string> Members(const std::vector<Call>& calls) {
    std::vector<std::string> names;
    for (const Call& c : calls) {
        names.push_back(c.member);
    }
    return names;
}

class WordConversionTest : public ::testing::Test {
protected:
    // Before each test, registers a factory for "Word.Application" that counts each creation and
    // numbers the new application by that count. TearDown unregisters it, so no test sees another
    // test's server.
    void SetUp() override {
        automation::RegisterServer("Word.Application", [this] {
            ++script_.created;
            return std::make_shared<RecordingObject>(script_, script_.created, "app");
        });
    }
    void TearDown() override { automation::UnregisterServer("Word.Application"); }

    Script script_;
};

TEST_F(WordConversionTest, MakesTheWholeSequenceWithItsArguments) {
    EXPECT_TRUE(report::ConvertWithWord(kSource, kTarget, 12));
    EXPECT_THAT(script_.calls, ::testing::ElementsAreArray(ExpectedCalls(12)));
}

class SaveFormatTest : public WordConversionTest,
                       public ::testing::WithParamInterface<std::int32_t> {};

// Whatever number is given reaches SaveAs unchanged, 0 and a negative number included.
TEST_P(SaveFormatTest, ReachesSaveAsUnchanged) {
    EXPECT_TRUE(report::ConvertWithWord(kSource, kTarget, GetParam()));
    EXPECT_THAT(script_.calls, ::testing::ElementsAreArray(ExpectedCalls(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveFormatTest, ::testing::Values(12, 0, 17, -1),
                         [](const auto& param) {
                             // A test name cannot contain '-', so -1 becomes "minus1".
                             return param.param < 0 ? "minus" + std::to_string(-param.param)
                                                    : std::to_string(param.param);
                         });

// Without a registered server the conversion gives false. The explicit unregister covers a server
// left registered outside this fixture.
TEST(WordAbsentTest, NothingRegisteredGivesFalse) {
    automation::UnregisterServer("Word.Application");
    EXPECT_FALSE(report::ConvertWithWord(kSource, kTarget, 12));
}

// A factory that throws and one that returns null both give false. The factory runs both times,
// yet no object receives a single call.
TEST_F(WordConversionTest, FailingServerStartGivesFalseWithoutAnyCall) {
    automation::RegisterServer("Word.Application", [this]() -> DispatchPtr {
        ++script_.created;
        throw AutomationError(Reason::ServerUnavailable, "not installed");
    });
    EXPECT_FALSE(report::ConvertWithWord(kSource, kTarget, 12));
    automation::RegisterServer("Word.Application", [this]() -> DispatchPtr {
        ++script_.created;
        return nullptr;
    });
    EXPECT_FALSE(report::ConvertWithWord(kSource, kTarget, 12));
    EXPECT_EQ(script_.created, 2);
    EXPECT_THAT(script_.calls, ::testing::IsEmpty());
}

struct FailureCase {
    std::string member;
    std::vector<std::string> expected;  // members called, in order
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.member;
}

// Combine pairs each of the six steps with each of the three failure kinds, giving 18 cases.
class FailingStepTest : public WordConversionTest,
                        public ::testing::WithParamInterface<std::tuple<FailureCase, Failure>> {};

// A step that fails ends the protected block; Quit is sent all the same. A member the server
// does not know is never invoked.
TEST_P(FailingStepTest, GivesFalseSkipsTheRestAndStillQuits) {
    const auto& [step, failure] = GetParam();
    script_.failingMember = step.member;
    script_.failure = failure;
    // The expected calls run up to and including the failing one; with UnknownName the failing
    // member never reaches Invoke, so it is removed.
    std::vector<std::string> expected = step.expected;
    if (failure == Failure::UnknownName) {
        std::erase(expected, step.member);
    }
    expected.push_back("Quit");

    EXPECT_FALSE(report::ConvertWithWord(kSource, kTarget, 12));
    EXPECT_THAT(Members(script_.calls), ::testing::ElementsAreArray(expected));
    // The last call must equal the full expected Quit, with its argument, on the first
    // application.
    EXPECT_EQ(script_.calls.back(), ExpectedCalls(12).back());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailingStepTest,
    ::testing::Combine(
        ::testing::Values(
            FailureCase{"Visible", {"Visible"}},
            FailureCase{"DisplayAlerts", {"Visible", "DisplayAlerts"}},
            FailureCase{"Documents", {"Visible", "DisplayAlerts", "Documents"}},
            FailureCase{"Open", {"Visible", "DisplayAlerts", "Documents", "Open"}},
            FailureCase{"SaveAs", {"Visible", "DisplayAlerts", "Documents", "Open", "SaveAs"}},
            FailureCase{"Close",
                        {"Visible", "DisplayAlerts", "Documents", "Open", "SaveAs", "Close"}}),
        ::testing::Values(Failure::AutomationErr, Failure::UnknownName, Failure::ForeignException)),
    [](const auto& param) {
        return std::get<0>(param.param).member + "_" + FailureName(std::get<1>(param.param));
    });

class FailingQuitTest : public WordConversionTest, public ::testing::WithParamInterface<Failure> {};

// A failure in Quit, of any kind, leaves the result true; the recorded Close shows the document
// steps ran.
TEST_P(FailingQuitTest, IsIgnored) {
    script_.failingMember = "Quit";
    script_.failure = GetParam();
    EXPECT_TRUE(report::ConvertWithWord(kSource, kTarget, 0));
    EXPECT_THAT(Members(script_.calls), ::testing::Contains("Close"));
}

INSTANTIATE_TEST_SUITE_P(Failures, FailingQuitTest,
                         ::testing::Values(Failure::AutomationErr, Failure::UnknownName,
                                           Failure::ForeignException),
                         [](const auto& param) { return FailureName(param.param); });

// A server that answers Documents or Open with something other than an object.
TEST_F(WordConversionTest, AnswerThatIsNoObjectGivesFalseAndQuits) {
    // Turns every object answer into int32 1, so Documents gives no object. The conversion must
    // then stop without calling Open and still send Quit.
    class NoDocuments : public RecordingObject {
    public:
        using RecordingObject::RecordingObject;
        Variant Invoke(DispId id, InvokeKind kind, std::span<const Variant> args) override {
            const Variant answer = RecordingObject::Invoke(id, kind, args);
            return answer.Type() == automation::VarType::Object ? Variant(std::int32_t{1}) : answer;
        }
    };
    automation::RegisterServer("Word.Application",
                             [this] { return std::make_shared<NoDocuments>(script_, 1, "app"); });
    EXPECT_FALSE(report::ConvertWithWord(kSource, kTarget, 12));
    EXPECT_THAT(Members(script_.calls),
                ::testing::ElementsAre("Visible", "DisplayAlerts", "Documents", "Quit"));
}

// Two conversions create two applications, and the second's calls carry application 2, so no
// application is reused between conversions.
TEST_F(WordConversionTest, EachConversionCreatesAndQuitsItsOwnApplication) {
    EXPECT_TRUE(report::ConvertWithWord(kSource, kTarget, 12));
    EXPECT_TRUE(report::ConvertWithWord(kSource, kTarget, 0));
    EXPECT_EQ(script_.created, 2);
    std::vector<Call> expected = ExpectedCalls(12, 1);
    const std::vector<Call> second = ExpectedCalls(0, 2);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_THAT(script_.calls, ::testing::ElementsAreArray(expected));
}

// A native name that is not valid UTF-8 still reaches the server, and comes back byte for byte.
TEST_F(WordConversionTest, NonUtf8FileNameSurvivesTheWayToTheServer) {
    // The \x9A byte makes the name invalid UTF-8. The name the server received must convert back
    // through Utf16ToPath to the same path.
    const std::filesystem::path latin1Name = "/tmp/Izvje\x9Ataj.rtf";
    EXPECT_TRUE(report::ConvertWithWord(latin1Name, kTarget, 12));
    ASSERT_GE(script_.calls.size(), 4U);
    // Index 3 is the Open call in the expected order, and its first argument is the source path.
    const Variant& sent = script_.calls[3].args.at(0).value;
    EXPECT_EQ(automation::Utf16ToPath(sent.AsString()), latin1Name);
}

}  // namespace
