// TRY and TRY_ASSIGN: a failure goes on to the caller unchanged, a success lets the
// function go on, and the call is made once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ports/Result.h"

using engine::Failure;
using engine::Result;
using engine::Status;

namespace {

struct Calls {
    int made = 0;
    Status status(bool ok) {
        ++made;
        if (ok) return {};
        return Failure{"status failed"};
    }
    // A value that can only be moved: TRY_ASSIGN hands it on without a copy.
    Result<std::unique_ptr<int>> value(bool ok) {
        ++made;
        if (ok) return std::make_unique<int>(7);
        return Failure{"value failed"};
    }
};

// Both steps, each passing its failure up; what ran after them says how far it got.
Result<std::string> twoSteps(Calls& calls, bool first, bool second, bool& reachedEnd) {
    TRY(calls.status(first));
    TRY_ASSIGN(std::unique_ptr<int> v, calls.value(second));
    reachedEnd = true;
    return "got " + std::to_string(*v);
}

// A Result's failure passed up through a Status, and a Status's through a Result.
Status statusOfResult(Calls& calls, bool ok) {
    TRY(calls.value(ok));
    return {};
}

}  // namespace

TEST(Result, TryPassesTheFirstFailureUpUnchangedAndGoesOnAfterASuccess) {
    struct Case {
        bool first, second;
        std::string error, value;
        int calls;
        bool reachedEnd;
    } cases[] = {
        {true, true, "", "got 7", 2, true},
        {false, true, "status failed", "", 1, false},
        {true, false, "value failed", "", 2, false},
        {false, false, "status failed", "", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + std::to_string(c.second));
        Calls calls;
        bool reachedEnd = false;
        const Result<std::string> r = twoSteps(calls, c.first, c.second, reachedEnd);
        EXPECT_EQ(r.ok(), c.error.empty());
        EXPECT_EQ(r.error(), c.error);
        if (r) {
            EXPECT_EQ(*r, c.value);
        }
        EXPECT_EQ(calls.made, c.calls) << "each call is made once, and none after a failure";
        EXPECT_EQ(reachedEnd, c.reachedEnd);
    }
    Calls calls;
    EXPECT_EQ(statusOfResult(calls, false).error(), "value failed");
    EXPECT_TRUE(statusOfResult(calls, true).ok());
}
