// LevelLink: what the kit asks of the running level's controller: the failure entry, the coin
// counter of pick-ups, the game mode and the current bomb and hostage for the aim ray. The level
// controller implements it and publishes itself while it lives; with none published the kit
// counts nothing and ends nothing (the player's own state still changes).
#pragma once

class Transform;

class LevelLink {
public:
    virtual ~LevelLink() = default;
    // Called once per failure by the player's death (win = false).
    virtual void GameOver(bool win) = 0;
    // A picked-up coin.
    virtual void AddCoin() = 0;
    // 0 common, 1 bomb, 2 hostage.
    virtual int CurGameMode() const = 0;
    // The target being worked on in the bomb and hostage modes, or null. Valid for the call only.
    virtual Transform* CurrentBomb() const { return nullptr; }
    virtual Transform* CurrentHostage() const { return nullptr; }

    // The published controller, or null.
    static LevelLink* Current() { return current_; }
    static void Publish(LevelLink* link) { current_ = link; }
    // Clears the publication only when it still names `link`.
    static void Withdraw(const LevelLink* link) {
        if (current_ == link) current_ = nullptr;
    }

private:
    static inline LevelLink* current_ = nullptr;
};
