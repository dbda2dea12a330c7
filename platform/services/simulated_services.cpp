// Simulated services: the settings file reader and the wiring.
#include "platform/services/simulated_services.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/json_document.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/simulated_attribution_service.h"

namespace {
using Json = nlohmann::json;

// Reads one member of a settings object, logging a value of the wrong kind.
class Reader {
public:
    // Turns a JSON text into settings and builds the services from them. Each Reader wraps one
    // JSON object with its path, Child steps one level down, and the read methods overwrite a
    // field only when the value fits, so a bad member costs only its own default. Load passes a
    // file's text to Parse, and AddSimulatedServices takes the result. A Reader refers to the JSON
    // without copying it, so the parsed document must outlive every Reader made from it.
    Reader(const Json& object, std::string path) : object_(object), path_(std::move(path)) {}

    template <class T>
    void Read(const char* key, T& out) const {
        // A missing member is not an error: the field keeps the default it already holds, and
        // nothing is logged.
        if (!object_.is_object() || !object_.contains(key)) return;
        const Json& v = object_.at(key);
        // Tested before the arithmetic branch because bool is an arithmetic type too; otherwise
        // true and false would be treated as numbers.
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean()) return Complain(key, "has the wrong type");
            out = v.get<bool>();
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (!v.is_number()) return Complain(key, "has the wrong type");
            // The conversion is checked against the target type, so a number that does not fit is
            // reported instead of being cut down.
            const std::optional<T> number = JsonNumberAs<T>(v);
            if (!number)
                return Complain(key, std::is_integral_v<T> ? "is not a whole number in range" : "is out of range");
            out = *number;
        } else {
            if (!v.is_string()) return Complain(key, "has the wrong type");
            out = v.get<T>();
        }
    }
    // Warns once for each member that is none of `known` (a misspelt setting would else be
    // ignored without a word).
    void Expect(std::initializer_list<std::string_view> known) const {
        // Asking an iterator for its key throws in nlohmann::json when the value is not an object,
        // so other kinds leave here.
        if (!object_.is_object()) return;
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                Log::Warning("services settings: " + path_ + "." + ClipForLog(it.key()) +
                             " is not a known setting; ignored");
    }
    // An enum member given by name; `parse` gives nullopt for an unknown name.
    template <class E, class Parse>
    void ReadName(const char* key, E& out, Parse parse) const {
        std::string name;
        Read(key, name);
        // Read leaves the name empty when the member is missing or is not a string, and in the
        // second case has already complained. An empty string in the file likewise keeps the
        // default.
        if (name.empty()) return;
        if (auto value = parse(name)) out = *value;
        else Complain(key, "names no known value");
    }
    Reader Child(const char* key) const {
        // Static because the returned Reader keeps a reference to it; a local object would be gone
        // by the time the caller reads.
        static const Json empty = Json::object();
        const Json& child = object_.is_object() && object_.contains(key) ? object_.at(key) : empty;
        // Only a member that is present with another kind gets here as a non-object, since a
        // missing one was replaced by the empty object. Either way the caller gets a Reader over
        // an object and can go on without checks.
        if (!child.is_object()) Complain(key, "is not an object");
        // The path grows with each level: "services.json" and "review" give
        // "services.json.review", so a complaint about flowSeconds names
        // "services.json.review.flowSeconds".
        return Reader(child.is_object() ? child : empty, path_ + "." + key);
    }
    const Json& Raw() const { return object_; }
    void Complain(std::string_view key, const char* what) const {
        Log::Warning("services settings: " + path_ + "." + ClipForLog(key) + " " + what + "; the default is kept");
    }

private:
    const Json& object_;
    std::string path_;
};

// Linear search for an exact match, including case: "Faulted" is found in kOutcomes, "faulted" is
// not and gives nullopt, which ReadName reports.
template <class E, size_t N>
std::optional<E> ByName(const std::pair<E, const char*> (&table)[N], const std::string& name) {
    for (const auto& [value, n] : table)
        if (name == n) return value;
    return std::nullopt;
}

const std::pair<FetchOutcome, const char*> kOutcomes[] = {
    {FetchOutcome::Completed, "Completed"}, {FetchOutcome::Faulted, "Faulted"}, {FetchOutcome::Canceled, "Canceled"}};
const std::pair<LastFetchStatus, const char*> kStatuses[] = {{LastFetchStatus::Success, "Success"},
                                                             {LastFetchStatus::Failure, "Failure"},
                                                             {LastFetchStatus::Pending, "Pending"}};
const std::pair<FetchFailureReason, const char*> kReasons[] = {{FetchFailureReason::Invalid, "Invalid"},
                                                               {FetchFailureReason::Throttled, "Throttled"},
                                                               {FetchFailureReason::Error, "Error"}};
const std::pair<TrackingAuthorization, const char*> kAnswers[] = {
    {TrackingAuthorization::NotDetermined, "NotDetermined"},
    {TrackingAuthorization::Restricted, "Restricted"},
    {TrackingAuthorization::Denied, "Denied"},
    {TrackingAuthorization::Authorized, "Authorized"}};

void ReadRemoteConfig(const Reader& r, SimulatedRemoteConfigSettings& s) {
    r.Expect({"fetchDelaySeconds", "outcome", "status", "failureReason", "throttleSeconds", "values"});
    r.Read("fetchDelaySeconds", s.fetchDelaySeconds);
    r.ReadName("outcome", s.outcome, [](const std::string& n) { return ByName(kOutcomes, n); });
    r.ReadName("status", s.status, [](const std::string& n) { return ByName(kStatuses, n); });
    r.ReadName("failureReason", s.failureReason, [](const std::string& n) { return ByName(kReasons, n); });
    r.Read("throttleSeconds", s.throttleSeconds);
    const Reader values = r.Child("values");
    for (const auto& [key, value] : values.Raw().items()) {
        // Values are judged one by one: {"a": "1", "b": 2} stores a and warns about b. Numbers and
        // booleans must therefore be written as strings.
        if (value.is_string()) s.values[key] = value.get<std::string>();
        else values.Complain(key, "is not a string");
    }
}

void ReadAndroid(const Reader& r, SimulatedAndroidSettings& s) {
    r.Expect({"installedPackages"});
    // Without this member the default list stays, so the store app still counts as installed.
    if (!r.Raw().contains("installedPackages")) return;
    const Json& list = r.Raw().at("installedPackages");
    if (!list.is_array()) return r.Complain("installedPackages", "is not a list");
    // A given list replaces the default instead of adding to it. It must name the store app again
    // if that should stay installed; an empty list leaves no package installed.
    s.installedPackages.clear();
    for (const Json& p : list)
        if (p.is_string()) s.installedPackages.push_back(p.get<std::string>());
}
}  // namespace

SimulatedServicesSettings SimulatedServicesSettings::Parse(const std::string& text, const std::string& file) {
    SimulatedServicesSettings s;
    std::string error;
    const std::optional<Json> parsed = ParseJsonDocument(text, error);
    // The root must be an object, so valid JSON such as a list is refused as well. The parser's
    // error is added to the warning only when parsing itself failed.
    if (!parsed || !parsed->is_object()) {
        Log::Warning("services settings: " + file + " is not a JSON object" + (parsed ? "" : " (" + error + ")") +
                     "; the defaults are used");
        return s;
    }
    const Json& root = *parsed;
    // The file name starts every path, so each warning shows which file to correct.
    const Reader top(root, file);
    // These names must match the sections read below: a section missing here would be read and
    // still be reported as unknown.
    top.Expect({"analytics", "remoteConfig", "social", "gameAnalytics", "review", "android", "http"});
    const Reader analytics = top.Child("analytics");
    analytics.Expect({"checkDelaySeconds", "checkStatus"});
    analytics.Read("checkDelaySeconds", s.analytics.checkDelaySeconds);
    analytics.ReadName("checkStatus", s.analytics.checkStatus, DependencyStatusFromName);
    ReadRemoteConfig(top.Child("remoteConfig"), s.remoteConfig);
    const Reader social = top.Child("social");
    social.Expect({"initDelaySeconds", "initSucceeds", "loggerAvailable"});
    social.Read("initDelaySeconds", s.social.initDelaySeconds);
    social.Read("initSucceeds", s.social.initSucceeds);
    social.Read("loggerAvailable", s.social.loggerAvailable);
    const Reader gameAnalytics = top.Child("gameAnalytics");
    gameAnalytics.Expect({"trackingAnswer", "answerDelaySeconds"});
    gameAnalytics.ReadName("trackingAnswer", s.gameAnalytics.trackingAnswer,
                           [](const std::string& n) { return ByName(kAnswers, n); });
    gameAnalytics.Read("answerDelaySeconds", s.gameAnalytics.answerDelaySeconds);
    const Reader review = top.Child("review");
    review.Expect({"requestDelaySeconds", "requestFails", "flowSeconds"});
    review.Read("requestDelaySeconds", s.review.requestDelaySeconds);
    review.Read("requestFails", s.review.requestFails);
    review.Read("flowSeconds", s.review.flowSeconds);
    ReadAndroid(top.Child("android"), s.android);
    const Reader http = top.Child("http");
    http.Expect({"connectTimeoutMs", "timeoutMs", "maxBodyBytes", "maxRedirects"});
    http.Read("connectTimeoutMs", s.http.connectTimeoutMs);
    http.Read("timeoutMs", s.http.timeoutMs);
    http.Read("maxBodyBytes", s.http.maxBodyBytes);
    http.Read("maxRedirects", s.http.maxRedirects);
    return s;
}

SimulatedServicesSettings SimulatedServicesSettings::Load(const std::string& path) {
    // Binary mode passes the bytes to the parser unchanged, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    // Any failure to open counts as a missing file and is not an error, so a build without the
    // file still starts.
    if (!in) {
        Log::Info("services settings: no " + path + "; the simulated services use their defaults");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

void AddSimulatedServices(World& world, const SimulatedServicesSettings& settings) {
    // Services that answer later are given the world for their timing; the attribution service and
    // the Android bridge answer at once and do without it.
    world.AddService(std::make_unique<SimulatedAnalyticsService>(world, settings.analytics));
    world.AddService(std::make_unique<SimulatedRemoteConfigService>(world, settings.remoteConfig));
    world.AddService(std::make_unique<SimulatedSocialService>(world, settings.social));
    world.AddService(std::make_unique<SimulatedGameAnalyticsPackage>(world, settings.gameAnalytics));
    world.AddService(std::make_unique<SimulatedAttributionService>());
    world.AddService(std::make_unique<SimulatedReviewService>(world, settings.review));
    world.AddService(std::make_unique<SimulatedAndroidBridge>(settings.android));
    world.AddService(std::make_unique<CurlHttpClient>(world, settings.http));
}
