// Names of the analytics dependency-check answers.
#include "platform/services/analytics_service.h"

#include <array>
#include <utility>

namespace {
// Converts dependency statuses to and from their text names through one shared table, which both
// functions search from the top, so a name produced from a listed status reads back as that
// status. A new status needs a row here and a larger array size.
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    for (const auto& [s, name] : kNames)
        if (s == status) return name;
    // Reached by a value without a row, so the caller still gets a valid string.
    return "UnavailableOther";
}

// The match is exact, case included: "Available" gives a status, "available" gives nullopt.
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name) {
    for (const auto& [s, n] : kNames)
        if (name == n) return s;
    return std::nullopt;
}
