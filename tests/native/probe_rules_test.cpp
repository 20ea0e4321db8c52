// The write probe's rules after a failed attempt, the branches Wine never produces included: on Windows a file
// whose deletion is pending answers "access denied" to a create and to an open, and cannot be looked at.
#include <gtest/gtest.h>

#include "platform/core/probe_rules.h"

namespace platform {
namespace {

struct Case {
    const char* situation;
    ProbeAttempt attempt;
    ProbeError error;
    NameState name;
    bool deniedBefore;
    ProbeNext next;
};

TEST(ProbeRules, WhatFollowsAFailedAttempt) {
    using A = ProbeAttempt;
    using E = ProbeError;
    using N = NameState;
    using P = ProbeNext;
    const Case cases[] = {
        {"a file of that name is there", A::Create, E::FileExists, N::Present, false, P::OpenExisting},
        {"another probe holds its file without sharing", A::Create, E::SharingViolation, N::Present, false, P::Busy},
        {"another probe's file, its deletion pending", A::Create, E::AccessDenied, N::Unreadable, false, P::Busy},
        {"denied, the name free since: the pending deletion may just have ended", A::Create, E::AccessDenied, N::Free,
         false, P::Busy},
        {"denied twice with the name free: a folder that allows creating only", A::Create, E::AccessDenied, N::Free,
         true, P::CreateWithoutDelete},
        {"denied with a file there: that file is judged", A::Create, E::AccessDenied, N::Present, true,
         P::OpenExisting},
        {"the folder is missing", A::Create, E::Other, N::Free, false, P::NotWritable},
        {"the existing file is held without sharing", A::OpenExisting, E::SharingViolation, N::Present, false, P::Busy},
        {"the existing file went before it was opened", A::OpenExisting, E::FileNotFound, N::Free, false, P::Busy},
        {"the existing file is read-only", A::OpenExisting, E::AccessDenied, N::PresentReadOnly, false, P::NotWritable},
        {"the existing file's deletion is pending", A::OpenExisting, E::AccessDenied, N::Unreadable, false, P::Busy},
        {"the existing file refused, maybe a new one in its place", A::OpenExisting, E::AccessDenied, N::Present, false,
         P::Busy},
        {"the existing file cannot be opened otherwise", A::OpenExisting, E::Other, N::Present, false, P::NotWritable},
        {"the fallback met a file made in the meantime", A::CreateWithoutDelete, E::FileExists, N::Present, true,
         P::Busy},
        {"the fallback was refused too", A::CreateWithoutDelete, E::AccessDenied, N::Free, true, P::NotWritable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        EXPECT_EQ(AfterFailure(c.attempt, c.error, c.name, c.deniedBefore), c.next);
    }
}

}  // namespace
}  // namespace platform
