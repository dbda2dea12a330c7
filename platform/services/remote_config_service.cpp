// Names of the remote-configuration fetch states.
#include "platform/services/remote_config_service.h"

// Turns a fetch status into its text name; a value outside the enum reads as "Failure", so the
// result is never null.
const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Failure";
}
