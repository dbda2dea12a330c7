// Resource caches: each is filled once, arrays keep failed elements empty, single templates are
// tried again, maps have one entry per key; and every path the game relies on ships.
#include <filesystem>
#include <fstream>

#include "app/game_setup.h"
#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

// Resources in a temporary folder, with an image loader that counts its calls.
class ResManagerTest : public FoundationTest {
protected:
    ResManagerTest() {
        // The process id keeps test processes running at the same time from sharing a folder.
        folder_ = std::filesystem::temp_directory_path() / ("sortie-res-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "Resources");
        world.Device().assetsPath = folder_.string();
        // Takes over ".png" from the usual image loader. It accepts any bytes, so the tests can
        // write "x" as an image, and a missing file is what makes an image fail.
        Resources::RegisterLoader<Image>({".png"}, [this](const std::string& path, const std::vector<uint8_t>&) {
            ++imageLoads_;
            auto image = std::make_shared<Image>();
            image->name = path;
            return image;
        });
    }
    ~ResManagerTest() override {
        // The counting loader captured this fixture and would outlive it, so the decoding loader
        // has to be put back before the fixture goes.
        Resources::RegisterLoader<Image>(
            {".png", ".jpg", ".jpeg"}, [](const std::string& path, const std::vector<uint8_t>& bytes) {
                return Image::Decode(std::filesystem::path(path).filename().string(), bytes);
            });
        std::filesystem::remove_all(folder_);
    }
    // Creates the folders on the way. The stream is a temporary, so the file is closed when the
    // statement ends and can be loaded at once.
    void Write(const std::string& relative, const std::string& text = "x") {
        auto path = folder_ / "Resources" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    std::filesystem::path folder_;
    // Counts files actually passed to the loader; an image served from a cache leaves it
    // unchanged.
    int imageLoads_ = 0;
};

TEST_F(ResManagerTest, AnArrayIsLoadedOnce) {
    for (int i = 0; i < 3; ++i) Write("UI/guanka/l" + std::to_string(i) + ".png");
    const auto& first = ResManager::LevelIcon();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(imageLoads_, 3);
    // Empties the cache underneath, so a second load by ResManager would reach the loader again.
    // The count staying at 3 shows that ResManager keeps the array itself.
    Resources::ClearCache();
    const auto& second = ResManager::LevelIcon();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(imageLoads_, 3);
    EXPECT_NE(ResManager::ImageAt(second, 2), nullptr);
    // Entries run from 0 to 2; an index past the end or below 0 gives null instead of reading
    // outside the array.
    EXPECT_EQ(ResManager::ImageAt(second, 3), nullptr);
    EXPECT_EQ(ResManager::ImageAt(second, -1), nullptr);
}

TEST_F(ResManagerTest, AFailedArrayElementStaysEmpty) {
    Write("UI/zanting/0.png");
    // This call fills the array for good: element 0 is found, and element 1 is stored as empty
    // because its file does not exist yet.
    EXPECT_EQ(ResManager::SetUpButtOn()[1], nullptr);
    Write("UI/zanting/1.png");
    // The file exists now, but a filled array is not read again.
    EXPECT_EQ(ResManager::SetUpButtOn()[1], nullptr);
    EXPECT_NE(ResManager::SetUpButtOn()[0], nullptr);
}

TEST_F(ResManagerTest, AFailedSingleTemplateIsTriedAgain) {
    EXPECT_EQ(ResManager::Bomb(), nullptr);
    // Unlike an array element, a template that failed to load is not remembered, so the file
    // written here is found by the next call.
    Write("Bomb.json", R"({"name": "Bomb"})");
    auto bomb = ResManager::Bomb();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->Root().name, "Bomb");
    // After a success the same template is returned, so retrying ends there.
    EXPECT_EQ(ResManager::Bomb(), bomb);
}

TEST_F(ResManagerTest, MapsHaveOneEntryPerKey) {
    Write("UI/wuqi/M4 PRO.png");
    const auto& icons = ResManager::WeaponIcon();
    // Only one image file exists, yet there are 18 entries: a weapon whose image is missing keeps
    // its key with an empty value.
    EXPECT_EQ(icons.size(), 18u);
    for (const Weapon& w : Configure::Weapons()) EXPECT_TRUE(icons.contains(w.name)) << w.name;
    EXPECT_NE(ResManager::WeaponIconOf("M4 PRO"), nullptr);
    // A name without an image gives null, whether it stands in the map with an empty value or not
    // at all.
    EXPECT_EQ(ResManager::WeaponIconOf("CZ83"), nullptr);
    EXPECT_EQ(ResManager::WeaponIconOf("Slingshot"), nullptr);

    std::vector<std::string> keys;
    for (auto& [key, tpl] : ResManager::Equipment()) keys.push_back(key);
    // None of these template files exist in the temporary folder, so the keys do not depend on
    // loading. The comparison also fixes the order in which the map yields them.
    EXPECT_EQ(keys, (std::vector<std::string>{"AKMS", "Ammo", "Coin", "FirstAidKit"}));
    EXPECT_EQ(ResManager::Effects().size(), 1u);
    EXPECT_EQ(ResManager::WeaponModeDic().size(), 18u);
}

// The shipped assets: every template and image path of the caches resolves, with the components
// of every module registered as the game registers them (the player template is made of the kit's).
class ShippedResourcesTest : public FoundationTest {
protected:
    // Runs after the base fixture has registered its own components. A template that names a
    // component type nobody registered could not be built as it is in the game.
    ShippedResourcesTest() { RegisterAllComponents(); }
};

TEST_F(ShippedResourcesTest, EveryCachedPathResolves) {
    // Works on any list of pointers; one empty element is enough to fail.
    auto allLoaded = [](const auto& items) {
        for (const auto& item : items)
            if (!item) return false;
        return true;
    };
    auto allLoadedValues = [](const auto& map) {
        for (const auto& [key, item] : map)
            if (!item) return false;
        return true;
    };
    EXPECT_TRUE(allLoaded(ResManager::Enemys()));
    for (auto tpl : {ResManager::Player(), ResManager::Bomb(), ResManager::Hostage(), ResManager::Ballistic(),
                     ResManager::Ballistic2()})
        EXPECT_NE(tpl, nullptr);
    // Goes through the addresses of the caches, so no array is copied.
    for (const auto* images :
         {&ResManager::SetUpButtOn(), &ResManager::LevelChapter(), &ResManager::LevelIcon(), &ResManager::ChapterBg(),
          &ResManager::SignInItem(), &ResManager::StoreItem(), &ResManager::DateBg(), &ResManager::Talent()})
        EXPECT_TRUE(allLoaded(*images));
    EXPECT_TRUE(allLoadedValues(ResManager::WeaponIcon()));
    EXPECT_TRUE(allLoadedValues(ResManager::WeaponModeDic()));
    EXPECT_TRUE(allLoadedValues(ResManager::Equipment()));
    EXPECT_TRUE(allLoadedValues(ResManager::Effects()));
    // Loading must also be silent. Each logged line becomes a failure that shows its text, which
    // names the asset at fault better than the checks above can.
    for (const auto& line : world.Logs().Texts()) ADD_FAILURE() << line;
}

}  // namespace
