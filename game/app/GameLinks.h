#pragma once

#include <array>
#include <string>

namespace Qv {

// The links and share texts of the front door: the store page of this game, the store pages of
// the maker's other applications, the pages the prologue's two buttons open, and the sentences
// the title shares. Every link is opened through the platform bridge. The host may replace
// the settings before the first scene.
struct GameLinks {
    // A store page that differs by platform.
    struct PlatformLink {
        std::string ios;
        std::string android;
    };

    // Short promotional sentences; the title shares one of them picked at random.
    std::array<std::string, 5> shareTexts = {
        "我被困在《高塔大逃脱》的塔里了，谁来帮帮我！",
        "解谜、商店、老虎机，还有一条恶龙。一起来爬塔吧！",
        "一层一层往上爬，你能走出这座塔吗？",
        "《高塔大逃脱》：用一根手指就能玩的逃脱冒险。",
        "这座塔的机关太难了……你敢来试试《高塔大逃脱》吗？",
    };
    // The store page of this game: shared by the title, opened by the review scene.
    std::string storeUrl = "https://kelvaro.example/apps/kelvaro2";
    // The three other applications, in the order of their analytics events "title/icon/1" to
    // "title/icon/3".
    std::array<std::string, 3> otherAppUrls = {
        "https://kelvaro.example/apps/kelvaro1",
        "https://kelvaro.example/apps/tilecastle",
        "https://kelvaro.example/apps/slotdragon",
    };
    // The maker's earlier games behind the prologue's two link buttons.
    std::array<PlatformLink, 2> prologueLinks = {{
        {"https://kelvaro.example/ios/kelvaro1", "https://kelvaro.example/apps/kelvaro1"},
        {"https://kelvaro.example/ios/lanternmaze", "https://kelvaro.example/apps/lanternmaze"},
    }};

    // The settings in force.
    static const GameLinks& get();
    // Replaces the settings.
    static void set(const GameLinks& links);
    // The link of this build's platform (the phone side).
    static const std::string& forThisPlatform(const PlatformLink& link);
};

}  // namespace Qv
