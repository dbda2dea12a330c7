// The event bus: each handler shape, replacement across shapes, and the owner rules (a handler
// of an ended object is never called; an ended owner removes only its own names).
#include <memory>

#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "platform/core/transform.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

class EventManagementTest : public FoundationTest {
protected:
    SceneObject* Make(const char* name) { return world.GetWorld().CreateObject(name); }
};

TEST_F(EventManagementTest, EachShapeReceivesItsArguments) {
    SceneObject* owner = Make("Hud");
    std::string seen;
    EventManagement::AddEvent("s0", owner, EventManagement::Action([&] { seen += "0;"; }));
    EventManagement::AddEvent("s1", owner, EventManagement::Action1([&](float v) { seen += std::to_string(v) + ";"; }));
    EventManagement::AddEvent("s2", owner, EventManagement::Action2([&](const std::string& s) { seen += s + ";"; }));
    EventManagement::AddEvent("s3", owner, EventManagement::Action3([&](float a, float b) {
                                  seen += std::to_string(int(a)) + "/" + std::to_string(int(b)) + ";";
                              }));
    EventManagement::AddEvent("s4", owner, EventManagement::Action4([&](const std::string& s, const Vector3& v) {
                                  seen += s + "@" + std::to_string(int(v.y)) + ";";
                              }));
    EventManagement::AddEvent("s5", owner, EventManagement::Action5([&](Transform* t, const Vector3& v) {
                                  seen += t->Owner()->Name() + "@" + std::to_string(int(v.z)) + ";";
                              }));
    EventManagement::PlayEvent("s0");
    EventManagement::PlayEvent("s1", 0.5f);
    EventManagement::PlayEvent("s2", std::string("3/10"));
    EventManagement::PlayEvent("s3", 80.0f, 200.0f);
    EventManagement::PlayEvent("s4", std::string("7"), Vector3{1, 4, 0});
    EventManagement::PlayEvent("s5", owner->GetTransform(), Vector3{0, 0, 9});
    EXPECT_EQ(seen, "0;0.500000;3/10;80/200;7@4;Hud@9;");
    for (int shape = 0; shape < 6; ++shape) EXPECT_EQ(EventManagement::ShapeOf("s" + std::to_string(shape)), shape);
}

TEST_F(EventManagementTest, ALaterRegistrationReplacesAnyShapeAndRaisesOfOtherShapesDoNothing) {
    int shape5 = 0, shape0 = 0;
    EventManagement::AddEvent(EventName::HIT, nullptr,
                              EventManagement::Action5([&](Transform*, const Vector3&) { ++shape5; }));
    EventManagement::AddEvent(EventName::HIT, nullptr, EventManagement::Action([&] { ++shape0; }));
    EventManagement::PlayEvent(EventName::HIT, static_cast<Transform*>(nullptr), Vector3::Zero());
    EventManagement::PlayEvent(EventName::HIT, 1.0f);
    EXPECT_EQ(shape5, 0);
    EXPECT_EQ(shape0, 0);
    EventManagement::PlayEvent(EventName::HIT);
    EXPECT_EQ(shape0, 1);
    EXPECT_EQ(EventManagement::ShapeOf(EventName::HIT), 0);
}

TEST_F(EventManagementTest, UnknownNamesAreSilentlyIgnored) {
    EventManagement::PlayEvent("NEVER_REGISTERED");
    EventManagement::PlayEvent("NEVER_REGISTERED", 2.0f);
    EventManagement::RemoveEvent("NEVER_REGISTERED");
    EventManagement::RemoveEventsOf(Make("Nobody"));
    EXPECT_FALSE(EventManagement::HasEvent("NEVER_REGISTERED"));
    EXPECT_TRUE(world.Logs().Lines().empty());
}

TEST_F(EventManagementTest, OnlyTheSecondOfTwoRegistrationsRuns) {
    std::string ran;
    EventManagement::AddEvent(EventName::ENEMY_DEATH, Make("Controller1"),
                              EventManagement::Action([&] { ran += "1"; }));
    EventManagement::AddEvent(EventName::ENEMY_DEATH, Make("Controller2"),
                              EventManagement::Action([&] { ran += "2"; }));
    EventManagement::PlayEvent(EventName::ENEMY_DEATH);
    EXPECT_EQ(ran, "2");
}

TEST_F(EventManagementTest, AHandlerOfAnEndedOwnerIsNeverCalledAndIsDropped) {
    SceneObject* enemy = Make("Enemy");
    int calls = 0;
    EventManagement::AddEvent(EventName::SHOW_AMMO, enemy,
                              EventManagement::Action2([&](const std::string&) { ++calls; }));
    EventManagement::PlayEvent(EventName::SHOW_AMMO, std::string("10/90"));
    DestroyImmediate(enemy);
    EventManagement::PlayEvent(EventName::SHOW_AMMO, std::string("9/90"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(EventManagement::HasEvent(EventName::SHOW_AMMO));
}

TEST_F(EventManagementTest, AnEndedOwnerRemovesOnlyTheNamesStillHoldingItsHandlers) {
    SceneObject* oldLevel = Make("OldController");
    SceneObject* newLevel = Make("NewController");
    std::string ran;
    EventManagement::AddEvent(EventName::ENEMY_DEATH, oldLevel, EventManagement::Action([&] { ran += "old;"; }));
    EventManagement::AddEvent(EventName::REVIVE, oldLevel, EventManagement::Action([&] { ran += "oldRevive;"; }));
    EventManagement::AddEvent(EventName::ENEMY_DEATH, newLevel, EventManagement::Action([&] { ran += "new;"; }));

    EventManagement::RemoveEventsOf(oldLevel);
    EventManagement::RemoveEvent(EventName::ENEMY_DEATH, oldLevel);
    EventManagement::PlayEvent(EventName::ENEMY_DEATH);
    EventManagement::PlayEvent(EventName::REVIVE);
    EXPECT_EQ(ran, "new;");
    EXPECT_FALSE(EventManagement::HasEvent(EventName::REVIVE));

    EventManagement::RemoveEvent(EventName::ENEMY_DEATH, newLevel);
    EXPECT_FALSE(EventManagement::HasEvent(EventName::ENEMY_DEATH));
}

TEST_F(EventManagementTest, AHandlerMayReplaceOrRemoveItselfWhileItRuns) {
    auto state = std::make_shared<std::string>("alive");
    std::string seen;
    EventManagement::AddEvent("SELF", nullptr, EventManagement::Action([state, &seen] {
                                  EventManagement::RemoveEvent("SELF");  // destroys the stored copy of this handler
                                  EventManagement::AddEvent("SELF", nullptr,
                                                            EventManagement::Action([&seen] { seen += "next;"; }));
                                  seen += *state + ";";  // the running copy still holds its captures
                              }));
    EventManagement::PlayEvent("SELF");
    EventManagement::PlayEvent("SELF");
    EXPECT_EQ(seen, "alive;next;");
}

TEST_F(EventManagementTest, AnEmptyHandlerRemovesTheNameWithALogLine) {
    EventManagement::AddEvent(EventName::HEAL, nullptr, EventManagement::Action([] {}));
    EventManagement::AddEvent(EventName::HEAL, nullptr, EventManagement::Action());
    EXPECT_FALSE(EventManagement::HasEvent(EventName::HEAL));
    EXPECT_TRUE(world.Logs().Contains("empty handler for 'HEAL'"));
}

TEST_F(EventManagementTest, EventNames) {
    auto all = EventName::All();
    std::set<std::string> unique(all.begin(), all.end());
    EXPECT_EQ(unique.size(), 46u);
    EXPECT_STREQ(EventName::ADD_BOMB_RADAR, "ADD_BOBM_RADAR");
    EXPECT_STREQ(EventName::MOVE_BOMB_RADAR, "MOVE_BOBM_RADAR");
    EXPECT_STREQ(EventName::REMOVE_BOMB_RADAR, "REMOVE_BOBM_RADAR");
    EXPECT_STREQ(EventName::REFRESH_COIN, "REFRESHCOIN");
    EXPECT_STREQ(EventName::ROTATE, "ROTATE");
}

}  // namespace
