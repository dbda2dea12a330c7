// The event bus: each handler shape, replacement across shapes, the owner rules (a handler of an
// ended object is never called; an ended owner removes only its own names), shapes fixed by the
// typed names at compile time and mismatches of names taken from data logged once.
#include <memory>
#include <set>

#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "platform/core/transform.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

// Whether a key accepts these raise arguments / this handler: a wrong shape must not compile.
template <class Key, class... Args>
concept Raisable = requires(Key key, Args... args) {
    // Nothing is raised here, since a requires expression is only checked and never run. The key
    // must refuse wrong arguments in the signature of PlayEvent: an error inside its body would
    // not make the concept false, so the negative asserts below would fail.
    EventManagement::PlayEvent(key, args...);
};
template <class Key, class Handler>
concept Registrable = requires(Key key, Handler handler) {
    // The owner is a literal nullptr, so only the pairing of key and handler type decides the
    // answer.
    EventManagement::AddEvent(key, nullptr, handler);
};

using ShowAmmo = decltype(EventName::SHOW_AMMO);
using Hit = decltype(EventName::HIT);
using ShowHp = decltype(EventName::SHOW_HP);
// Each key is tried with its own arguments and then with a wrong type, too few or none, so a
// signature that accepts too much fails the build before a test runs.
static_assert(Raisable<ShowAmmo, std::string>);
static_assert(!Raisable<ShowAmmo, float>);
static_assert(!Raisable<ShowAmmo>);
static_assert(Raisable<Hit, Transform*, Vector3>);
static_assert(!Raisable<Hit>);
static_assert(!Raisable<Hit, std::string, Vector3>);
static_assert(Raisable<ShowHp, float, float>);
static_assert(!Raisable<ShowHp, float>);
static_assert(Registrable<ShowAmmo, void (*)(const std::string&)>);
static_assert(!Registrable<ShowAmmo, void (*)(float)>);
static_assert(!Registrable<Hit, void (*)()>);
// Action1 is a ready-made handler type that takes a float. It must be refused for a name raised
// without arguments, just as a plain function pointer of the wrong shape is.
static_assert(!Registrable<decltype(EventName::ENEMY_DEATH), EventManagement::Action1>);

class EventManagementTest : public FoundationTest {
protected:
    // Supplies an owner for AddEvent. Two calls give two separate objects, which the tests on
    // replaced and ended owners depend on.
    SceneObject* Make(const char* name) { return world.GetWorld().CreateObject(name); }
};

TEST_F(EventManagementTest, EachShapeReceivesItsArguments) {
    SceneObject* owner = Make("Hud");
    // Every handler appends to this one string, so a single comparison checks the arguments, the
    // order of the raises and that each handler ran exactly once.
    std::string seen;
    EventManagement::AddEvent(EventName::ENEMY_DEATH, owner, [&] { seen += "0;"; });
    // std::to_string prints a float with six decimals, so the raise with 0.5f appends "0.500000;".
    EventManagement::AddEvent(EventName::READING, owner, [&](float v) { seen += std::to_string(v) + ";"; });
    EventManagement::AddEvent(EventName::SHOW_KILL, owner, [&](const std::string& s) { seen += s + ";"; });
    EventManagement::AddEvent(EventName::SHOW_HP, owner, [&](float a, float b) {
        seen += std::to_string(int(a)) + "/" + std::to_string(int(b)) + ";";
    });
    // Only y is written, so Vector3{1, 4, 0} must arrive with its members in place to give "7@4;".
    EventManagement::AddEvent(EventName::MOVE_ENEMY_RADAR, owner, [&](const std::string& s, const Vector3& v) {
        seen += s + "@" + std::to_string(int(v.y)) + ";";
    });
    // The transform leads back to its owner's name, which shows that the pointer arrives
    // unchanged: the raise below gives "Hud@9;".
    EventManagement::AddEvent(EventName::HIT, owner, [&](Transform* t, const Vector3& v) {
        seen += t->Owner()->Name() + "@" + std::to_string(int(v.z)) + ";";
    });
    EventManagement::PlayEvent(EventName::ENEMY_DEATH);
    EventManagement::PlayEvent(EventName::READING, 0.5f);
    EventManagement::PlayEvent(EventName::SHOW_KILL, "3/10");
    EventManagement::PlayEvent(EventName::SHOW_HP, 80.0f, 200.0f);
    EventManagement::PlayEvent(EventName::MOVE_ENEMY_RADAR, "7", Vector3{1, 4, 0});
    EventManagement::PlayEvent(EventName::HIT, owner->GetTransform(), Vector3{0, 0, 9});
    EXPECT_EQ(seen, "0;0.500000;3/10;80/200;7@4;Hud@9;");
    // The shape numbers used throughout: 0 has no argument, 1 a float, 2 a string, 3 two floats, 4
    // a string with a Vector3, 5 a Transform pointer with a Vector3.
    EXPECT_EQ(EventManagement::ShapeOf("ENEMY_DEATH"), 0);
    EXPECT_EQ(EventManagement::ShapeOf("READING"), 1);
    EXPECT_EQ(EventManagement::ShapeOf("SHOW_KILL"), 2);
    EXPECT_EQ(EventManagement::ShapeOf("SHOW_HP"), 3);
    EXPECT_EQ(EventManagement::ShapeOf("MOVE_ENEMY_RADAR"), 4);
    EXPECT_EQ(EventManagement::ShapeOf("HIT"), 5);
    // A shape mismatch would leave a log line, so an empty log confirms that all six raises met a
    // handler of their own shape.
    EXPECT_TRUE(world.Logs().Lines().empty());
}

TEST_F(EventManagementTest, ANameFromDataReachesTheTypedHandlerOfItsShape) {
    std::string seen;
    EventManagement::AddEvent(EventName::ADD_BOMB_RADAR, nullptr, [&](const std::string& id) { seen += id; });
    // The first string is the name and the second the argument. The name must use the spelling
    // stored in the constant, "ADD_BOBM_RADAR", and not the C++ identifier ADD_BOMB_RADAR.
    EventManagement::PlayEvent(std::string("ADD_BOBM_RADAR"), std::string("bomb1"));
    // The reverse direction: registered by a name from data and raised by the typed constant. A
    // plain string carries no shape, so the Action wrapper is what marks the handler as one
    // without arguments.
    EventManagement::AddEvent(std::string("REFRESHCOIN"), nullptr, EventManagement::Action([&] { seen += ";coin"; }));
    EventManagement::PlayEvent(EventName::REFRESH_COIN);
    EXPECT_EQ(seen, "bomb1;coin");
    EXPECT_TRUE(world.Logs().Lines().empty());
}

TEST_F(EventManagementTest, ALaterRegistrationReplacesAnyShapeAndRaisesOfOtherShapesDoNothing) {
    int shape5 = 0, shape0 = 0;
    EventManagement::AddEvent(EventName::HIT, nullptr, [&](Transform*, const Vector3&) { ++shape5; });
    // A name holds one handler whatever its shape, so this one takes the place of the shape 5
    // handler instead of standing beside it.
    EventManagement::AddEvent(std::string("HIT"), nullptr, EventManagement::Action([&] { ++shape0; }));
    // The typed raise has shape 5 and the next one shape 1, while the name now holds shape 0.
    // Neither may run the new handler or bring back the old one, so both counters stay at 0.
    EventManagement::PlayEvent(EventName::HIT, nullptr, Vector3::Zero());
    EventManagement::PlayEvent(std::string("HIT"), 1.0f);
    EXPECT_EQ(shape5, 0);
    EXPECT_EQ(shape0, 0);
    EventManagement::PlayEvent(std::string("HIT"));
    EXPECT_EQ(shape0, 1);
    // This is the shape of the handler held now. The declared shape of HIT remains 5, as
    // EventName::ShapeOf reports in the last test.
    EXPECT_EQ(EventManagement::ShapeOf(EventName::HIT), 0);
}

TEST_F(EventManagementTest, ShapeMismatchesAtRunTimeLogOncePerNameAndShape) {
    EventManagement::AddEvent(EventName::SHOW_AMMO, nullptr, [](const std::string&) {});
    // Three equal mismatches must leave one line, so an event raised every frame cannot flood the
    // log.
    for (int i = 0; i < 3; ++i) EventManagement::PlayEvent(std::string("SHOW_AMMO"), 30.0f);
    EXPECT_EQ(world.Logs().Count("'SHOW_AMMO' raised with shape 1"), 1);

    // A known name registered from data with another shape still replaces, and says so once.
    EventManagement::AddEvent(std::string("SHOW_AMMO"), nullptr, EventManagement::Action([] {}));
    // Repeats the registration above exactly; the count of 1 below shows that the second mismatch
    // adds no line.
    EventManagement::AddEvent(std::string("SHOW_AMMO"), nullptr, EventManagement::Action([] {}));
    EXPECT_EQ(world.Logs().Count("'SHOW_AMMO' registered with shape 0, its shape is 2"), 1);
    EXPECT_EQ(EventManagement::ShapeOf(EventName::SHOW_AMMO), 0);

    // The typed raise now meets a name held under another shape.
    EventManagement::PlayEvent(EventName::SHOW_AMMO, "30/90");
    // SHOW_AMMO has already logged a raise with shape 1. A raise with shape 2 is a new pair of
    // name and shape, so it earns one line of its own, and this repeat earns none.
    EventManagement::PlayEvent(EventName::SHOW_AMMO, "29/90");
    EXPECT_EQ(world.Logs().Count("'SHOW_AMMO' raised with shape 2 but holds shape 0"), 1);

    // Names the game does not declare have no shape of their own to mismatch.
    EventManagement::AddEvent(std::string("CUSTOM"), nullptr, EventManagement::Action1([](float) {}));
    EventManagement::PlayEvent(std::string("CUSTOM"), 1.0f);
    EXPECT_EQ(world.Logs().Count("CUSTOM"), 0);
}

TEST_F(EventManagementTest, UnknownNamesAreSilentlyIgnored) {
    EventManagement::PlayEvent(std::string("NEVER_REGISTERED"));
    EventManagement::PlayEvent(std::string("NEVER_REGISTERED"), 2.0f);
    // A declared name that nobody has registered is treated like an undeclared one: the raise does
    // nothing and logs nothing.
    EventManagement::PlayEvent(EventName::OPEN_REVIVE);
    EventManagement::RemoveEvent("NEVER_REGISTERED");
    // An owner without any handler is a valid argument and changes nothing.
    EventManagement::RemoveEventsOf(Make("Nobody"));
    EXPECT_FALSE(EventManagement::HasEvent("NEVER_REGISTERED"));
    EXPECT_TRUE(world.Logs().Lines().empty());
}

TEST_F(EventManagementTest, OnlyTheSecondOfTwoRegistrationsRuns) {
    std::string ran;
    EventManagement::AddEvent(EventName::ENEMY_DEATH, Make("Controller1"), [&] { ran += "1"; });
    // Both owners are still alive, so the first handler is lost through replacement alone and not
    // because its owner ended.
    EventManagement::AddEvent(EventName::ENEMY_DEATH, Make("Controller2"), [&] { ran += "2"; });
    EventManagement::PlayEvent(EventName::ENEMY_DEATH);
    EXPECT_EQ(ran, "2");
}

TEST_F(EventManagementTest, AHandlerOfAnEndedOwnerIsNeverCalledAndIsDropped) {
    SceneObject* enemy = Make("Enemy");
    int calls = 0;
    EventManagement::AddEvent(EventName::SHOW_AMMO, enemy, [&](const std::string&) { ++calls; });
    EventManagement::PlayEvent(EventName::SHOW_AMMO, "10/90");
    // Ends the object at once, without stepping a frame. No removal is asked for, so the bus
    // itself has to notice that the owner is gone.
    DestroyImmediate(enemy);
    EventManagement::PlayEvent(EventName::SHOW_AMMO, "9/90");
    EXPECT_EQ(calls, 1);
    // Checked after the second raise, so the test does not fix whether the entry goes when the
    // owner ends or when the name is next raised.
    EXPECT_FALSE(EventManagement::HasEvent(EventName::SHOW_AMMO));
}

TEST_F(EventManagementTest, AnEndedOwnerRemovesOnlyTheNamesStillHoldingItsHandlers) {
    SceneObject* oldLevel = Make("OldController");
    SceneObject* newLevel = Make("NewController");
    std::string ran;
    EventManagement::AddEvent(EventName::ENEMY_DEATH, oldLevel, [&] { ran += "old;"; });
    EventManagement::AddEvent(EventName::REVIVE, oldLevel, [&] { ran += "oldRevive;"; });
    // From here ENEMY_DEATH belongs to newLevel, while REVIVE still belongs to oldLevel.
    EventManagement::AddEvent(EventName::ENEMY_DEATH, newLevel, [&] { ran += "new;"; });

    // oldLevel is still alive, so its REVIVE handler falls silent through this call and not
    // through the check for ended owners.
    EventManagement::RemoveEventsOf(oldLevel);
    // With an owner given, the name is removed only if that owner holds it. newLevel holds it now,
    // so this must change nothing; a level torn down late would otherwise silence its successor.
    EventManagement::RemoveEvent(EventName::ENEMY_DEATH, oldLevel);
    EventManagement::PlayEvent(EventName::ENEMY_DEATH);
    EventManagement::PlayEvent(EventName::REVIVE);
    EXPECT_EQ(ran, "new;");
    EXPECT_FALSE(EventManagement::HasEvent(EventName::REVIVE));

    // The same call with the owner that does hold the name removes it.
    EventManagement::RemoveEvent(EventName::ENEMY_DEATH, newLevel);
    EXPECT_FALSE(EventManagement::HasEvent(EventName::ENEMY_DEATH));
}

TEST_F(EventManagementTest, AHandlerMayReplaceOrRemoveItselfWhileItRuns) {
    auto state = std::make_shared<std::string>("alive");
    std::string seen;
    // The shared pointer is captured by value, so it lives inside the handler. Running the stored
    // handler directly would read a destroyed capture after RemoveEvent; the bus has to run a
    // copy.
    EventManagement::AddEvent(EventName::HEAL, nullptr, [state, &seen] {
        EventManagement::RemoveEvent(EventName::HEAL);  // destroys the stored copy of this handler
        EventManagement::AddEvent(EventName::HEAL, nullptr, [&seen] { seen += "next;"; });
        seen += *state + ";";  // the running copy still holds its captures
    });
    // The first raise runs only the original and appends "alive;", although a new handler is
    // registered meanwhile. The second raise finds the replacement and appends "next;".
    EventManagement::PlayEvent(EventName::HEAL);
    EventManagement::PlayEvent(EventName::HEAL);
    EXPECT_EQ(seen, "alive;next;");
}

TEST_F(EventManagementTest, AnEmptyHandlerRemovesTheNameWithALogLine) {
    EventManagement::AddEvent(EventName::HEAL, nullptr, [] {});
    // The line above registered a working handler, so the missing name afterwards proves a removal
    // and not merely a refused registration.
    EventManagement::AddEvent(EventName::HEAL, nullptr, EventManagement::Action());
    EXPECT_FALSE(EventManagement::HasEvent(EventName::HEAL));
    EXPECT_TRUE(world.Logs().Contains("empty handler for 'HEAL'"));
}

TEST_F(EventManagementTest, EventNamesAndTheirShapes) {
    auto all = EventName::All();
    std::set<std::string> unique;
    for (const auto& info : all) unique.insert(info.name);
    // The set drops duplicates, so two events sharing one spelling would bring the count below 46.
    EXPECT_EQ(unique.size(), 46u);
    EXPECT_STREQ(all.front().name, "ENEMY_DEATH");
    EXPECT_STREQ(all.back().name, "ROTATE");
    EXPECT_STREQ(EventName::ADD_BOMB_RADAR.Name(), "ADD_BOBM_RADAR");
    EXPECT_STREQ(EventName::MOVE_BOMB_RADAR.Name(), "MOVE_BOBM_RADAR");
    EXPECT_STREQ(EventName::REMOVE_BOMB_RADAR.Name(), "REMOVE_BOBM_RADAR");
    EXPECT_STREQ(EventName::REFRESH_COIN.Name(), "REFRESHCOIN");
    // The names are the strings that data uses. The last two rows are C++ identifiers whose
    // strings are spelled differently, so they count as unknown and give -1.
    const std::pair<const char*, int> shapes[] = {
        {"ENEMY_DEATH", 0},
        {"GAME_OVER_FAIL", 0},
        {"READING", 1},
        {"STARACCURACY", 1},
        {"HIT", 5},
        {"COUNT_DOWN", 1},
        {"SURPLUS_TARGET", 2},
        {"SHOW_KILL", 2},
        {"SHOW_AMMO", 2},
        {"SHOW_HP", 3},
        {"ADD_ENEMY_RADAR", 2},
        {"MOVE_ENEMY_RADAR", 4},
        {"MOVE_BOBM_RADAR", 4},
        {"REMOVE_HOSTAGE_RADAR", 2},
        {"HURT_NUM", 4},
        {"GET_EQUIPMENT", 2},
        {"CHANGE_WEAPON_ICON", 1},
        {"ADD_WEAPON_INUI", 1},
        {"ADD_WEAPON", 1},
        {"PICKUP_WEAPON", 0},
        {"SETCROUCH", 2},
        {"REFRESHCOIN", 0},
        {"CHANGE_WEAPON", 1},
        {"GRENADE_THROW", 0},
        {"MOVE", 4},
        {"ROTATE", 4},
        {"REFRESH_COIN", -1},
        {"ADD_BOMB_RADAR", -1},
    };
    for (const auto& [name, shape] : shapes) EXPECT_EQ(EventName::ShapeOf(name), shape) << name;
}

}  // namespace
