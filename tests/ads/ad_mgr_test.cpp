// The ad layer's start-up: the first and second launch orders with their log lines and events,
// the consent answer and personalisation, the 2-second fall-back, the 60-second start-up
// time-out, the loader switches, the first loads' order, and the dialog's survival across the
// boot-to-menu scene switch.
#include <gtest/gtest.h>

#include <set>

#include "platform/prefs/preferences.h"
#include "platform/ui/text.h"
#include "platform/services/scripted_http_client.h"
#include "tests/ads/ads_fixture.h"

using namespace VkSDK::Ad;
using ads_test::AdsTest;
using SimAds::AdFormat;
using SimAds::LoadOutcome;

namespace {

// Drives AdMgr from Init to the first loads against a simulated ad network and a stepped clock,
// and judges it by its log lines, analytics events, stored preferences and the network's request
// records. What Init does depends on what it finds, so stored answers, configuration changes and
// scripted network replies come before it, and stepping the world then lets waits and replies run.
// Tests that loop over launches first destroy the AdMgr of the case before, so that Init runs on a
// new one. The dialog tests further down open the consent and terms dialogs directly, without
// Init.
class AdMgrTest : public AdsTest {
protected:
    // The configuration with the network's sample units for every slot.
    std::shared_ptr<VkSDK::Config::SDKConfig> Config() {
        auto config = VkSDK::Config::SDKConfig::Instance();
        config->IsTest = true;
        return config;
    }
    // The captured start-up lines, in order.
    std::vector<std::string> StartUpLines() {
        const char* wanted[] = {"AD: Init",
                                "AD: Create Ad Manager",
                                "AD: Request GDRP",
                                "AD: Is user possibly",
                                "AD: Init MobileAds Time Out",
                                "AD: Initialize Complete",
                                "AD: Initialize Time Out",
                                "AD: Load Ads",
                                "AD: GDRP Accpet",
                                "AD: Set Npa"};
        std::vector<std::string> out;
        // A line counts only when a wanted text stands at its very start. The texts overlap: "AD:
        // Init MobileAds Time Out" begins with "AD: Init" as well as with its own entry, so the
        // break after the first match keeps it from being listed twice.
        for (const std::string& line : world.Logs().Texts())
            for (const char* w : wanted)
                if (line.rfind(w, 0) == 0) {
                    out.push_back(line);
                    break;
                }
        return out;
    }
    bool AllRequests(bool npa) {
        auto requests = Net().Requests();
        // An empty list answers false, otherwise a start-up that never reached the network would
        // pass whichever way it was asked. With npa true each request must carry the extra "npa"
        // as "1"; with npa false none may, so a mixture fails both ways.
        return !requests.empty() &&
               std::all_of(requests.begin(), requests.end(),
                           [npa](const SimAds::RequestRecord& r) { return (r.request.Extra("npa") == "1") == npa; });
    }
};

TEST_F(AdMgrTest, FirstLaunchAsksForConsentAndStartsTheNetworkAfterTheTwoSecondFallBack) {
    Mgr().Init(Config());
    world.Step();
    auto events = EventLines();
    // Gives the position of an event's first line, or the number of lines when it is missing. The
    // two assertions below therefore prove presence as well as order: the first position is below
    // the second, and the second is below the size.
    auto at = [&](const char* name) { return std::find(events.begin(), events.end(), name) - events.begin(); };
    ASSERT_LT(at("InitSDK_InitADMgr"), at("AD_LocateGDPR_True"));
    ASSERT_LT(at("AD_LocateGDPR_True"), long(events.size()));
    EXPECT_EQ(Prefs::GetInt(AdMgr::EU), 1);
    EXPECT_FALSE(Prefs::HasKey(AdMgr::SureEU));  // not before the answer is stored
    SdkGDPRConsentDialog* dialog = ConsentDialog();
    ASSERT_NE(dialog, nullptr);
    auto links = dialog->Links();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0]->LinkUrl(), AdMgr::kAdNetworkPrivacyUrl);
    EXPECT_EQ(links[1]->LinkUrl(), AdMgr::kEnginePrivacyUrl);
    EXPECT_EQ(links[2]->LinkName(), Config()->Url_Privacy);

    // The dialog stays unanswered throughout. This wait ends just short of the two-second
    // fall-back and the next 0.3 s carries the clock past it, so the pair of checks pins the start
    // between them.
    StepReal(1.8);
    EXPECT_FALSE(Mgr().IsInitMobileAds());
    StepReal(0.3);
    EXPECT_TRUE(Mgr().IsInitMobileAds());
    StepReal(1.3);  // the network's start delay, then the first loads one frame later
    EXPECT_TRUE(HasEvent("InitSDK_InitADMgr_Success"));
    EXPECT_TRUE(HasEvent("AD_LoadAds"));
    EXPECT_EQ(StartUpLines(),
              (std::vector<std::string>{"AD: Init", "AD: Create Ad Manager, isNpa: True", "AD: Request GDRP",
                                        "AD: Is user possibly located in the EEA: True", "AD: Init MobileAds Time Out",
                                        "AD: Initialize Complete", "AD: Load Ads"}));
    // The literal is split after the last escape because a hex escape takes in every hex digit
    // that follows: joined up, it would swallow the A and D of "ADType".
    EXPECT_TRUE(
        world.Logs().Contains("AD: IsCanRequestAd: True\xEF\xBC\x8C"
                              "ADType: Banner"));
    EXPECT_TRUE(AllRequests(true));       // no answer yet: non-personalised
    EXPECT_NE(ConsentDialog(), nullptr);  // still open
}

TEST_F(AdMgrTest, AnAnswerWithinTwoSecondsStartsTheNetworkAtOnceAndSetsPersonalisation) {
    struct Case {
        bool personalised;
        const char* event;
    } cases[] = {{false, "AD_IsEUAccpetPAds_False"}, {true, "AD_IsEUAccpetPAds_True"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Each case has to look like a first launch. The cleared preferences make Init ask for
        // consent again, and the cleared logs and requests keep the earlier case from deciding the
        // checks for a missing time-out line and for the npa extra.
        ads_test::ResetAdLayerState();
        world.Preferences().Reset();
        VkSDK::SetAdLayerProvider([]() -> VkSDK::IAdLayer* { return AdMgr::Instance(); });
        VkSDK::FireBaseMgr::Instance()->FirebaseInitialized = true;
        if (AdMgr* old = AdMgr::Existing()) DestroyImmediate(old->Owner());
        Net().ClearRequests();
        world.Logs().Clear();

        Mgr().Init(Config());
        StepReal(0.5);
        AnswerConsent(c.personalised);
        EXPECT_TRUE(Mgr().IsInitMobileAds());
        // The default of -1 separates a stored 0, which is a refusal, from a key that was never
        // written.
        EXPECT_EQ(Prefs::GetInt(AdMgr::EU_AcceptPersonalizedAds, -1), c.personalised ? 1 : 0);
        EXPECT_EQ(Prefs::GetInt(AdMgr::SureEU), 1);
        EXPECT_EQ(Prefs::GetInt(SdkGDPRConsentDialog::AdsPersonalizationKey, -1), c.personalised ? 1 : 0);
        // Together with the 0.5 s before the answer this runs to 3.5 s, well past the two-second
        // mark, so the missing time-out line shows that the answer called the fall-back off rather
        // than merely came before it.
        StepReal(3);
        EXPECT_TRUE(HasEvent(c.event));
        EXPECT_FALSE(world.Logs().Contains("AD: Init MobileAds Time Out"));
        EXPECT_EQ(ConsentDialog(), nullptr);
        EXPECT_TRUE(AllRequests(!c.personalised));
    }
}

TEST_F(AdMgrTest, AYesGivenAfterTheNetworkStartedSwitchesLaterRequestsToPersonalised) {
    // No load may fill here, since a loaded interstitial would stop the request made further down
    // at the busy check. The cast runs through the values 0, 1, 2, 3 and 0, and the line after the
    // loop adds one more refusal for banners.
    for (int i = 0; i < 5; ++i) Net().ScriptLoad(AdFormat(i % 4), {LoadOutcome::NoFill, 0.5f});
    Net().ScriptLoad(AdFormat::Banner, {LoadOutcome::NoFill, 0.5f});
    Mgr().Init(Config());
    StepReal(4);
    EXPECT_TRUE(AllRequests(true));
    AnswerConsent(true);
    // Drops the start-up requests, all of them non-personalised, so that the one request made next
    // is the only record and can be read at index 0. A personalised request carries no extras at
    // all, rather than an npa extra with another value.
    Net().ClearRequests();
    Mgr().InterstitialManager()->RequestAd();
    ASSERT_EQ(Net().Requests().size(), 1u);
    EXPECT_TRUE(Net().Requests()[0].request.Extras().empty());
}

TEST_F(AdMgrTest, LaterLaunchesAskNothingAndStartTheNetworkInTheSameCall) {
    struct Case {
        int stored;
        const char* managersLine;
    } cases[] = {{0, "AD: Create Ad Manager, isNpa: True"}, {1, "AD: Create Ad Manager, isNpa: False"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.managersLine);
        if (AdMgr* old = AdMgr::Existing()) DestroyImmediate(old->Owner());
        world.Logs().Clear();
        // Both values must be in place before Init, which reads them to choose its path: SureEU
        // says that the question has been answered, the other holds the answer. The flag in the
        // log line is its opposite, so a stored 0 gives isNpa True and a stored 1 gives False.
        Prefs::SetInt(AdMgr::SureEU, 1);
        Prefs::SetInt(AdMgr::EU_AcceptPersonalizedAds, c.stored);
        Mgr().Init(Config());
        // Checked before any step, so the network start cannot have waited for even one frame.
        EXPECT_TRUE(Mgr().IsInitMobileAds());
        EXPECT_TRUE(world.Logs().Contains(c.managersLine));
        EXPECT_FALSE(world.Logs().Contains("AD: Request GDRP"));
        world.Step();
        EXPECT_EQ(ConsentDialog(), nullptr);
        EXPECT_FALSE(HasEvent("AD_LocateGDPR_True"));
    }
}

TEST_F(AdMgrTest, StartUpTimeOutRunsTheFirstLoadsOnceAndALateCompletionOnlyMarksTheManagers) {
    Prefs::SetInt(AdMgr::SureEU, 1);
    // The network finishes its start only at 70 s, ten seconds after the start-up time-out, so
    // both endings happen in one run: the time-out first, then a late success.
    Net().ScriptInit({70, true});
    Mgr().Init(Config());
    StepTo(59.9);
    EXPECT_TRUE(Net().Requests().empty());
    EXPECT_FALSE(Mgr().InterstitialManager()->IsInited());
    StepTo(60.3);
    EXPECT_TRUE(world.Logs().Contains("AD: Initialize Time Out"));
    EXPECT_TRUE(HasEvent("InitSDK_InitADMgr_TimeOut"));
    EXPECT_TRUE(Mgr().InterstitialManager()->IsInited());
    // Five is the full set of first loads: two banners, an interstitial, an app-open and a
    // rewarded ad. The count is kept because the late completion at 70 s must leave it unchanged;
    // running the first loads again would raise it.
    size_t requested = Net().Requests().size();
    EXPECT_EQ(requested, 5u);
    StepTo(70.5);
    EXPECT_TRUE(HasEvent("InitSDK_InitADMgr_Success"));
    EXPECT_EQ(Net().Requests().size(), requested);
    EXPECT_EQ(world.Logs().Count("AD: Load Ads"), 1);
}

TEST_F(AdMgrTest, FirstLoadsRequestTheSlotsInOrder) {
    Prefs::SetInt(AdMgr::SureEU, 1);
    Mgr().Init(Config());
    StepReal(1.3);
    std::vector<AdFormat> formats;
    for (auto& r : Net().Requests()) formats.push_back(r.format);
    EXPECT_EQ(formats, (std::vector<AdFormat>{AdFormat::Banner, AdFormat::Banner, AdFormat::Interstitial,
                                              AdFormat::AppOpen, AdFormat::Rewarded}));
}

TEST_F(AdMgrTest, LoadersStartOnlyForPeriodsOfAtLeastFiveSeconds) {
    // The second case sits around the limit: 4.9 starts no loader, exactly 5 starts one, and 0
    // leaves the loader off. The lines are looked for straight after Init, with no step and no
    // stored consent answer, so the loaders wait for neither the network nor the dialog.
    struct Case {
        float interstitial, appOpen, reward;
        bool expectInterstitial, expectAppOpen, expectReward;
    } cases[] = {{20, 30, 20, true, true, true}, {4.9f, 5, 0, false, true, false}};
    for (const Case& c : cases) {
        if (AdMgr* old = AdMgr::Existing()) DestroyImmediate(old->Owner());
        world.Logs().Clear();
        auto config = Config();
        config->Interstitial_LoadAd_Time = c.interstitial;
        config->AppOpen_LoadAd_Time = c.appOpen;
        config->Reward_LoadAd_Time = c.reward;
        Mgr().Init(config);
        EXPECT_EQ(world.Logs().Contains("AD: Start Interstitial Time Load Ad"), c.expectInterstitial);
        EXPECT_EQ(world.Logs().Contains("AD: Start OpenAd Time Load Ad"), c.expectAppOpen);
        EXPECT_EQ(world.Logs().Contains("AD: Start Reward Time Load Ad"), c.expectReward);
    }
}

// The rewarded loader compares the time since the application started (strictly) with
// {30, 60} and wraps: nothing before 30 s, then a request every cycle in which the slot is idle
// and the threshold is passed.
TEST_F(AdMgrTest, RewardedLoaderComparesTimeSinceStartAndWrapsItsIndex) {
    Prefs::SetInt(AdMgr::SureEU, 1);
    auto config = Config();
    // Without this the start-up load would add a rewarded request of its own, and the list below
    // would no longer show the loader's schedule alone.
    config->IsLoadReward_AtStartGame = false;
    config->Reward_LoadAd_Time = 20;
    // Each load is refused without delay, so the slot is idle again by the next cycle and only the
    // time comparison decides whether a request goes out. Twenty refusals are more than the five
    // requests expected.
    for (int i = 0; i < 20; ++i) Net().ScriptLoad(AdFormat::Rewarded, {LoadOutcome::NoFill, 0.0f});
    Mgr().Init(config);
    std::vector<int> requestedAt;
    size_t seen = 0;
    while (Now() < 150) {
        world.Step(1, 0.5f);
        // The network returns its whole record each time, so seen carries over between steps and
        // each request is looked at once. Adding 0.25 before the cut to int absorbs small clock
        // errors: 39.99 and 40.5 both count as 40.
        auto requests = Net().Requests();
        for (; seen < requests.size(); ++seen)
            if (requests[seen].format == AdFormat::Rewarded) requestedAt.push_back(int(requests[seen].at + 0.25));
    }
    // Cycles at 20, 40, 60, 80, ...: 40 > 30, 60 > 60 fails, 80 > 60, then 100 > 30, 120 > 60, 140 > 30.
    EXPECT_EQ(requestedAt, (std::vector<int>{40, 80, 100, 120, 140}));
}

TEST_F(AdMgrTest, TheConsentDialogSurvivesTheSwitchToTheMenuSceneAndItsAnswerIsKept) {
    world.UseScenes(
        {{"Boot", R"({"objects": [{"name": "BootThing"}]})"}, {"Menu", R"({"objects": [{"name": "MenuThing"}]})"}});
    // The boot scene must be loaded before Init so that the dialog opens while that scene is
    // current. Finding MenuThing later proves that the switch really took place, without which a
    // surviving dialog would show nothing.
    world.LoadScene(0);
    Mgr().Init(Config());
    world.Step();
    ASSERT_NE(ConsentDialog(), nullptr);
    world.LoadScene(1);
    world.Step();
    ASSERT_NE(world.GetWorld().Find("MenuThing"), nullptr);
    ASSERT_NE(ConsentDialog(), nullptr);
    AnswerConsent(false);
    world.Step();
    EXPECT_EQ(ConsentDialog(), nullptr);
    EXPECT_EQ(Prefs::GetInt(AdMgr::SureEU), 1);
    EXPECT_EQ(Prefs::GetInt(AdMgr::EU_AcceptPersonalizedAds, -1), 0);
}

TEST_F(AdMgrTest, TheConsentDialogClosesOnceWhicheverButtonAndKeepsTheSwitchForNextTime) {
    int answers = 0;
    bool last = true;
    auto* dialog = SdkGDPRConsentDialog::Show({"https://a.example/"}, [&](bool v) {
        ++answers;
        last = v;
    });
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->m_SlidingToggle->Value());  // a first dialog shows it on
    dialog->m_SlidingToggle->SetValue(false);
    // Both buttons are clicked before the world steps, while the dialog object can still be
    // reached, so the second click meets a dialog that has already answered. One answer must come
    // out, carrying the switch's value; last starts as true so that false can only have come from
    // the callback.
    dialog->m_BtnClose2->Click();
    dialog->m_BtnClose->Click();
    world.Step();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(last);
    // A new dialog takes over the switch position left by the closed one: off here, although the
    // very first dialog showed it on.
    auto* next = SdkGDPRConsentDialog::Show({}, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->m_SlidingToggle->Value());
}

TEST_F(AdMgrTest, LayoutVariantFollowsTheScreenShape) {
    struct Case {
        int w, h;
        const char* root;
    } cases[] = {{720, 1280, "GDPRConsentDialogCanvasHight"},
                 {1280, 720, "GDPRConsentDialogCanvasWidth"},
                 {800, 800, "GDPRConsentDialogCanvasWidth"}};
    // The size is set before Show, which picks the layout when it builds the dialog. The tall
    // layout needs a height greater than the width: 720 by 1280 gets it, while the square 800 by
    // 800 falls to the wide one.
    for (const Case& c : cases) {
        world.SetScreenSize(c.w, c.h);
        auto* d = SdkGDPRConsentDialog::Show({}, nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Owner()->Name(), c.root);
        DestroyImmediate(d->Owner());
    }
}

TEST_F(AdMgrTest, TermsDialogStoresAcceptanceAndRunsTheLatestCloseActionOnce) {
    int first = 0, second = 0;
    auto* a = TermsOfServiceDialog::Show("https://t.example/", "https://p.example/", [&] { ++first; });
    auto* b = TermsOfServiceDialog::Show("https://t.example/", "https://p.example/", [&] { ++second; });
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->m_TermsOfService->LinkName(), "Terms of Service");
    EXPECT_EQ(a->m_PrivacyPolicy->LinkUrl(), "https://p.example/");
    // Counted after both Show calls, so the increase checked at the end comes from the closing
    // clicks: acceptance is saved at that moment, not just set in memory.
    int savesBefore = world.Preferences().SaveCount();
    // Both returned dialogs are clicked, yet the first action never runs and the second runs once.
    // A later Show replaces the pending action, and running it uses it up.
    a->m_BtnClose->Click();
    b->m_BtnClose->Click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(TermsOfServiceDialog::IsTermsOfServiceAccepted());
    EXPECT_GT(world.Preferences().SaveCount(), savesBefore);
}

// The dialogs' captions follow the game's language record; a record the asset lacks keeps the
// layouts' English captions, and the terms dialog's link names stay as the dialog names them.
TEST_F(AdMgrTest, TheConsentAndTermsDialogsSpeakTheGamesLanguage) {
    struct Case {
        int record;
        const char* title;  // consent dialog
        const char* terms;  // terms dialog
    } cases[] = {
        {0, "您的隐私", "服务条款"},
        {1, "Your privacy", "Terms of Service"},
        {2, "Votre vie privée", "Conditions d'utilisation"},
        {3, "Tu privacidad", "Condiciones del servicio"},
        {4, "Deine Privatsphäre", "Nutzungsbedingungen"},
        {5, "Ваша конфиденциальность", "Условия использования"},
        {6, "개인정보 보호", "서비스 약관"},
        {7, "La tua privacy", "Termini di servizio"},
        {8, "Your privacy", "Terms of Service"},  // no such record: the layouts' own captions
    };
    // A widget that is missing or has no Text gives "-", which matches none of the expected
    // titles, while one that is present but blank gives "".
    auto caption = [](Behaviour* dialog, const char* widget) {
        Transform* t = dialog->Owner()->GetTransform()->FindDeep(widget);
        return t && t->Owner()->GetComponent<Text>() ? t->Owner()->GetComponent<Text>()->text : std::string("-");
    };
    std::vector<std::string> bodies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The source has to be set before the dialogs are shown, as they take their captions when
        // they open. Destroying both at the end of each pass makes the next record build new ones.
        VkSDK::Ad::ConsentTexts::SetLanguageRecordSource([&c] { return c.record; });
        auto* consent = SdkGDPRConsentDialog::Show({}, nullptr);
        auto* terms = TermsOfServiceDialog::Show("https://t.example/", "https://p.example/", nullptr);
        ASSERT_TRUE(consent && terms);
        EXPECT_EQ(caption(consent, "TxtTitle"), c.title);
        EXPECT_EQ(caption(terms, "TxtTitle"), c.terms);
        for (const char* widget : {"TxtBody", "TxtPersonalised", "TxtClose2"})
            EXPECT_NE(caption(consent, widget), "") << widget;
        EXPECT_NE(caption(terms, "TxtClose"), "");
        // One string per record joins the bodies of both dialogs, so two languages would count as
        // the same only if both texts matched. Nine cases give eight distinct strings, because
        // record 8 falls back to the English of record 1.
        bodies.push_back(caption(consent, "TxtBody") + "|" + caption(terms, "TxtBody"));
        EXPECT_EQ(terms->m_TermsOfService->LinkName(), "Terms of Service");
        DestroyImmediate(consent->Owner());
        DestroyImmediate(terms->Owner());
    }
    // Every language has its own texts (the last case repeats English).
    EXPECT_EQ(std::set<std::string>(bodies.begin(), bodies.end()).size(), 8u);
    EXPECT_EQ(bodies[8], bodies[1]);
}

// The EEA query answers its first use, later, on the main thread: the frame that asks goes on.
TEST_F(AdMgrTest, TheEeaQuestionIsAnsweredFromItsQueryWithoutBlockingTheFrame) {
    struct Case {
        const char* label;
        std::optional<std::string> reply;  // nullopt: the query fails
        bool answer;
    } cases[] = {
        {"outside the EEA", R"({"is_request_in_eea_or_unknown": false})", false},
        {"inside the EEA", R"({"is_request_in_eea_or_unknown": true})", true},
        {"failed query", std::nullopt, true},
    };
    // The world owns the client; this pointer is only borrowed to script replies and to read which
    // addresses were asked for.
    auto* http = static_cast<ScriptedHttpClient*>(world.GetWorld().AddService(std::make_unique<ScriptedHttpClient>()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The answer is kept for the whole process, so without this reset the second and third
        // cases would get the first case's answer and send no query.
        SdkGDPRConsentDialog::ResetProcessState();
        if (c.reply) http->SetBody(SdkGDPRConsentDialog::EU_QUERY_URL, *c.reply);
        else http->SetResponse(SdkGDPRConsentDialog::EU_QUERY_URL, HttpResponse{false, 0, {}, "unreachable"});
        // The client's list of requests grows over the cases, so the check at the end compares
        // with this count instead of with 1.
        const size_t asked = http->Requested().size();
        std::vector<bool> answers;
        // Two callers ask before any reply has arrived. Both must be answered in the same later
        // step from a single query, and neither inside its own call. A failed query answers true,
        // so consent is asked for when the location is unknown.
        SdkGDPRConsentDialog::IsGDPRApplicable([&](bool a) { answers.push_back(a); });
        SdkGDPRConsentDialog::IsGDPRApplicable([&](bool a) { answers.push_back(a); });
        EXPECT_TRUE(answers.empty());  // nothing waits inside the call
        world.Step();
        EXPECT_EQ(answers, (std::vector<bool>{c.answer, c.answer}));
        EXPECT_EQ(SdkGDPRConsentDialog::IsGDPRApplicable(), c.answer);
        EXPECT_EQ(http->Requested().size(), asked + 1);  // one query for the process
    }
    // Asked ahead of its first use, the plain read answers from the query.
    SdkGDPRConsentDialog::ResetProcessState();
    http->SetBody(SdkGDPRConsentDialog::EU_QUERY_URL, R"({"is_request_in_eea_or_unknown": false})");
    // The plain read has no callback to wait with, so the query is sent first and one step lets
    // its reply arrive. False is the telling result here, since a failed query would answer true.
    SdkGDPRConsentDialog::QueryGDPRApplicable();
    world.Step();
    EXPECT_FALSE(SdkGDPRConsentDialog::IsGDPRApplicable());
    EXPECT_TRUE(world.Logs().Contains("AD: Download EU_QUERY_URL: "));
}

// Needs no fixture, since the function only reads the text it is given. Anything short of the key
// followed by false counts as true: a reply cut off after the colon does, and so does a false that
// belongs to another key.
TEST(GdprReply, KeyFollowedByFalseAloneAnswersFalse) {
    struct Case {
        const char* reply;
        bool answer;
    } cases[] = {
        {R"({"is_request_in_eea_or_unknown": false})", false},
        {R"({"is_request_in_eea_or_unknown":   true})", true},
        {R"({"is_request_in_eea_or_unknown":)", true},
        {R"({"other": false})", true},
    };
    for (const Case& c : cases) EXPECT_EQ(SdkGDPRConsentDialog::GDPRApplicableFromReply(c.reply), c.answer) << c.reply;
}

}  // namespace
