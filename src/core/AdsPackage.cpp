/*
 * Each overload switches over its enumeration without a default and returns a string literal, so
 * the pointer stays valid for the whole run and a value that matches no case still yields
 * "UNKNOWN".
 */
#include "core/AdsPackage.h"

namespace sq {

const char* Name(AdsInitializationError e) {
    switch (e) {
        case AdsInitializationError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case AdsInitializationError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case AdsInitializationError::AD_BLOCKER_DETECTED:
            return "AD_BLOCKER_DETECTED";
        // Breaks out to share the final return with values outside the enumeration.
        case AdsInitializationError::UNKNOWN:
            break;
    }
    return "UNKNOWN";
}

const char* Name(AdsLoadError e) {
    switch (e) {
        case AdsLoadError::INITIALIZE_FAILED:
            return "INITIALIZE_FAILED";
        case AdsLoadError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case AdsLoadError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case AdsLoadError::NO_FILL:
            return "NO_FILL";
        case AdsLoadError::UNKNOWN:
            break;
    }
    return "UNKNOWN";
}

const char* Name(AdsShowError e) {
    switch (e) {
        case AdsShowError::NOT_INITIALIZED:
            return "NOT_INITIALIZED";
        case AdsShowError::NOT_READY:
            return "NOT_READY";
        case AdsShowError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case AdsShowError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
    }
    // AdsShowError has no UNKNOWN enumerator, so this is reached just by a value cast from outside
    // the enumeration.
    return "UNKNOWN";
}

}  // namespace sq
