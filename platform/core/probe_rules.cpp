#include "platform/core/probe_rules.h"

namespace platform {

namespace {

ProbeNext AfterCreate(ProbeError error, NameState name, bool deniedBefore) {
    switch (error) {
        case ProbeError::FileExists:
            return ProbeNext::OpenExisting;
        case ProbeError::SharingViolation:
            return ProbeNext::Busy;
        case ProbeError::AccessDenied:
            // The fallback would leave a file of its own behind: it runs only with no file of that name there.
            if (name == NameState::Free) return deniedBefore ? ProbeNext::CreateWithoutDelete : ProbeNext::Busy;
            return name == NameState::Unreadable ? ProbeNext::Busy : ProbeNext::OpenExisting;
        case ProbeError::FileNotFound:
        case ProbeError::Other:
            break;
    }
    return ProbeNext::NotWritable;
}

ProbeNext AfterOpenExisting(ProbeError error, NameState name) {
    switch (error) {
        case ProbeError::SharingViolation:  // held without sharing: another probe's file, or a locked one
        case ProbeError::FileNotFound:      // gone since the create saw it
            return ProbeNext::Busy;
        case ProbeError::AccessDenied:
            // A read-only file is judged at once. Any other refusal may be a file whose deletion is pending, or
            // a new one in its place: waited for, and judged at the bound if it stays.
            return name == NameState::PresentReadOnly ? ProbeNext::NotWritable : ProbeNext::Busy;
        case ProbeError::FileExists:
        case ProbeError::Other:
            break;
    }
    return ProbeNext::NotWritable;
}

}  // namespace

ProbeNext AfterFailure(ProbeAttempt attempt, ProbeError error, NameState name, bool deniedBefore) {
    switch (attempt) {
        case ProbeAttempt::Create:
            return AfterCreate(error, name, deniedBefore);
        case ProbeAttempt::OpenExisting:
            return AfterOpenExisting(error, name);
        case ProbeAttempt::CreateWithoutDelete:
            return error == ProbeError::FileExists ? ProbeNext::Busy : ProbeNext::NotWritable;
    }
    return ProbeNext::NotWritable;
}

}  // namespace platform
