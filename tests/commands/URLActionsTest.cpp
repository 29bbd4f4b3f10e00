// Valid, invalid and hostile URLs, and the intents that use URLs.
#include "commands/Intents.h"
#include "commands/URLHandler.h"
#include "support/Log.h"
#include "support/Overloaded.h"
#include "tests/harness/Scenario.h"

#include <gtest/gtest.h>
#ifdef KOVA_HAS_RAPIDCHECK
#include <rapidcheck/gtest.h>
#endif

namespace kova {
namespace {

std::string describe(const WindowCommand& wanted) {
    const auto step = [](const DisplayChoice& display) {
        return std::get<DisplayStep>(display) == DisplayStep::next ? "next" : "previous";
    };
    return std::visit(
        Overloaded{
            [](const command::Swap& swap) {
                return "swap " + std::string(describe(std::get<WorkspaceDirection>(swap.with)));
            },
            [&](const command::FocusDisplay& focus) { return std::string("focus display ") + step(focus.display); },
            [&](const command::MoveToDisplay& move) { return std::string("move display ") + step(move.display); },
            [](const command::PlaceInNumbered& place) { return "place " + std::to_string(place.number); },
            [](const command::ToggleFloating&) { return std::string("float"); },
            [](const command::Tile&) { return std::string("tile"); },
            [](const auto&) { return std::string("another command"); },
        },
        wanted);
}

/// "arrange", "focus left", "scene Deep Work"; "-" for nothing.
std::string actionOf(std::string_view url) {
    const auto parsed = parseURLAction(url);
    if (!parsed) return "-";
    if (const auto* scene = std::get_if<OpenSceneNamed>(&*parsed)) return "scene " + scene->name;
    return std::visit(Overloaded{
                          [](const WindowCommand& command) { return describe(command); },
                          [](const action::Focus& focus) { return "focus " + std::string(describe(focus.direction)); },
                          [](const action::Move& move) { return "move " + std::string(describe(move.direction)); },
                          [](const action::ActivateScene&) { return std::string("scene by id"); },
                          [](const action::CycleStack& stack) {
                              return std::string(stack.step == StackStep::next ? "stack" : "stack previous");
                          },
                          [](const action::ToggleFocusZoom&) { return std::string("zoom"); },
                          [](const action::Arrange&) { return std::string("arrange"); },
                          [](const action::Undo&) { return std::string("undo"); },
                          [](const auto&) { return std::string("an action that URLs must not have"); },
                      },
                      std::get<WorkspaceAction>(*parsed));
}

} // namespace

TEST(URLActions, EachURLHasItsActionOrNone) {
    using namespace std::string_literals;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"kova://action/arrange", "arrange"},
        {"KOVA://ACTION/UNDO", "undo"},
        {"kova://action/Zoom", "zoom"},
        {"kova://action/stack", "stack"},
        {"kova://action/focus/left", "focus left"},
        {"kova://action/MOVE/Down", "move down"},
        {"kova://action/stack/previous", "stack previous"},
        {"kova://action/swap/right", "swap right"},
        {"kova://action/float", "float"},
        {"kova://action/tile", "tile"},
        {"kova://action/place/2", "place 2"},
        {"kova://action/focus/display/next", "focus display next"},
        {"kova://action/move/display/Previous", "move display previous"},
        {"kova://scene/Deep%20Work", "scene Deep Work"},
        {"kova://Scene/deep work", "scene deep work"},
        // Other spellings of valid URLs.
        {"kova:action/undo", "undo"},
        {"kova:/action/undo", "undo"},
        {"kova:///action/undo", "undo"},
        {"kova://action//focus///up//", "focus up"},
        {"kova://action/undo/and/more", "undo"},
        {"kova://action/undo/%zz?x=%zz&y#%", "undo"},
        {"kova://action/undo?focus/left", "undo"},
        {"kova://action/undo#fragment", "undo"},
        {"kova://user:secret@action:8080/undo", "undo"},
        {"kova://action:/undo", "undo"},
        {"kova://%61ction/%75ndo", "undo"},
        {"kova://scene/a%2Fb%3Fc%23d/e", "scene a/b?c#d"},
        {"kova://scene/100%2525", "scene 100%25"},
        {"kova://scene/M%C3%BCller", "scene Müller"},
        {"kova://scene/Müller", "scene Müller"},
        {"kova://scene/one%0Atwo", "scene one\ntwo"},
        // Unknown actions.
        {"", "-"},
        {"kova", "-"},
        {"kova:", "-"},
        {"kova://", "-"},
        {"kova://action", "-"},
        {"kova://action/", "-"},
        {"kova://action/focus", "-"},
        {"kova://action/focus/diagonal", "-"},
        {"kova://action/focus/lef", "-"},
        {"kova://action/focus/display", "-"},
        {"kova://action/swap/display/next", "-"},
        {"kova://action/place", "-"},
        {"kova://action/place/0", "-"},
        {"kova://action/place/-1", "-"},
        {"kova://action/place/100", "-"},
        {"kova://action/pause", "-"},
        {"kova://action/quit", "-"},
        {"kova://action/launch/org.example.Maps", "-"},
        {"kova://scene", "-"},
        {"kova://scene//", "-"},
        {"kova://scenes/Work", "-"},
        {"kova://action/../scene/Work", "-"},
        {"kova2://action/undo", "-"},
        {"https://action/undo", "-"},
        {" kova://action/undo", "-"},
        {"action/undo", "-"},
        {"file:///action/undo", "-"},
        {"kova%3A//action/undo", "-"},
        {"kova://action:80x/undo", "-"},
        {"kova://[::1]/undo", "-"},
        {"kova://act\u0130on/undo", "-"},
        {"\u212Aova://action/undo", "-"}, // the Kelvin sign becomes a k in Unicode's lower case
        // Malformed or misleading URLs.
        {"kova://scene/Deep%2", "-"},
        {"kova://scene/Deep%", "-"},
        {"kova://scene/Deep%2gWork", "-"},
        {"kova://scene/Deep%+2Work", "-"},
        {"kova://scene/Work%00", "-"},
        {"kova://scene/Work\0"s, "-"},
        {"kova://action/undo\0"s, "-"},
        {"kova://action/undo\n", "-"},
        {"kova://scene/%FF%FE", "-"},
        {"kova://scene/\xFF", "-"},
        {"kova://scene/%C0%AF", "-"},       // a slash, encoded in two bytes
        {"kova://scene/%ED%A0%80", "-"},    // half of a surrogate pair
        {"kova://scene/%F4%90%80%80", "-"}, // beyond the last code point
        {"kova://scene/%C3", "-"},
        {"kova://scene/" + std::string(4096 - 13, 'x'), "scene " + std::string(4096 - 13, 'x')},
        {"kova://scene/" + std::string(4096 - 12, 'x'), "-"},
        {"kova://action/undo?" + std::string(1 << 20, 'x'), "-"},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(actionOf(url), expected) << url;
}

TEST(Intents, HaveURLsWithTheirEffect) {
    EXPECT_EQ(actionOf(intentURL(kArrangeIntent)), "arrange");
    EXPECT_EQ(actionOf(intentURL(kUndoIntent, "ignored")), "undo");
    EXPECT_EQ(actionOf(intentURL(kFocusZoomIntent)), "zoom");
    EXPECT_EQ(intentURL(kOpenSceneIntent, "Deep Work"), "kova://scene/Deep%20Work");
    EXPECT_EQ(intentDialog(kOpenSceneIntent, "Deep Work"), "KOVA is restoring “Deep Work”");
    EXPECT_EQ(intentDialog(kUndoIntent, "ignored"), "KOVA restored the previous workspace state.");
    for (const AppShortcut& shortcut : kAppShortcuts) {
        EXPECT_FALSE(shortcut.intent.parameter) << "no dialog asks for a parameter: " << shortcut.shortTitle;
    }
}

TEST(Intents, AreOfferedInTheseWords) {
    std::string intents, shortcuts;
    for (const Intent* intent : kIntents) {
        intents += std::string(intent->typeName) + "|" + std::string(intent->title) + "|" + std::string(intent->url) +
                   "|" + intentDialog(*intent, "X");
        if (intent->parameter) {
            intents += "|" + std::string(intent->parameter->name) + "|" + std::string(intent->parameter->title);
        }
        intents += "\n";
    }
    for (const AppShortcut& shortcut : kAppShortcuts) {
        shortcuts += std::string(shortcut.intent.typeName) + "|";
        for (const auto& phrase : shortcut.phrases) {
            shortcuts += std::string(phrase.before) + "KOVA" + std::string(phrase.after) + "|";
        }
        shortcuts += std::string(shortcut.shortTitle) + "|" + std::string(shortcut.symbol) + "\n";
    }
    EXPECT_EQ(intents,
              "KOVAArrangeIntent|Arrange Windows with KOVA|kova://action/arrange|"
              "KOVA is arranging the workspace.\n"
              "KOVAUndoIntent|Undo KOVA Window Action|kova://action/undo|"
              "KOVA restored the previous workspace state.\n"
              "KOVAFocusZoomIntent|Enter or Exit KOVA Focus Mode|kova://action/zoom|"
              "KOVA entered or exited Focus Mode.\n"
              "KOVAOpenSceneIntent|Open KOVA Scene|kova://scene/|KOVA is restoring “X”|sceneName|Scene Name\n");
    EXPECT_EQ(shortcuts, "KOVAArrangeIntent|Arrange my windows with KOVA|Place my windows into zones with KOVA|"
                         "Arrange into Zones|rectangle.3.group\n"
                         "KOVAFocusZoomIntent|Focus my window with KOVA|Focus Mode|"
                         "arrow.up.left.and.arrow.down.right\n"
                         "KOVAUndoIntent|Undo KOVA window action|Undo Window Action|arrow.uturn.backward\n");
}

#ifdef KOVA_HAS_RAPIDCHECK
RC_GTEST_PROP(Intents, EverySceneIsReachedByItsURL, ()) {
    const auto piece = rc::gen::element<std::string>("a", "Z", " ", "%", "%41", "/", "//", "?", "#", ":", "@", "+",
                                                     "..", "\n", "\x7F", "ä", "漢", "😀", "“");
    std::string name;
    for (const auto& each : *rc::gen::nonEmpty(rc::gen::container<std::vector<std::string>>(piece))) name += each;
    RC_ASSERT(actionOf(intentURL(kOpenSceneIntent, name)) == "scene " + name);
}
#endif

TEST(URLHandler, DrivesTheWorkspace) {
    using enum URLHandler::Verdict;
    Scenario desk;
    desk.display(2560, 1440).layout("jarvis.dual-split").opens("Mail").opens("Notes").arrange();
    URLHandler urls(desk.controller(), desk.desktop.queue());
    desk.controller().perform(action::CaptureScene{"Deep Work"});
    const std::string arranged = desk.tiles();
    EXPECT_EQ(urls.handle("kova://action/move/right").verdict, done);
    desk.settle();
    EXPECT_NE(desk.tiles(), arranged);
    EXPECT_EQ(urls.handle("kova://scene/deep%20work").verdict, done);
    desk.settle();
    EXPECT_EQ(desk.tiles(), arranged);

    // A URL without a known action changes nothing and shows no message, even in focus mode.
    EXPECT_EQ(urls.handle("kova://action/zoom").verdict, done);
    desk.settle();
    desk.advance(Seconds(5)); // the message is no longer shown
    for (const char* url : {"kova://action/focus/diagonal", "kova://scene/Leisure", "mailto:a@example.org"}) {
        EXPECT_NE(urls.handle(url).verdict, done) << url;
    }
    EXPECT_FALSE(*desk.state().lastActionMessage);
    EXPECT_TRUE(desk.state().focusMode->has_value());

    EXPECT_EQ(urls.handle("kova://action/zoom").verdict, done);
    desk.desktop.setTrusted(false);
    desk.settle();
    EXPECT_EQ(urls.handle("kova://action/arrange").verdict, refused);
    desk.expectMessage("Accessibility permission is required");
}

TEST(URLHandler, AcceptsTwentyURLsWithinASecondAndLogsTheRestOnce) {
    using enum URLHandler::Verdict;
    std::vector<std::string> logged;
    setLogWriter([&](LogLevel, const std::string& text) { logged.push_back(text); }, LogLevel::note);
    Scenario desk;
    desk.display(2560, 1440).start();
    logged.clear();
    {
        URLHandler urls(desk.controller(), desk.desktop.queue());
        const auto accepted = [&](int count) {
            int out = 0;
            for (int i = 0; i < count; ++i) out += urls.handle("kova://nothing").verdict == dropped ? 0 : 1;
            return out;
        };
        EXPECT_EQ(accepted(12), 12);
        desk.advance(Seconds(0.5));
        EXPECT_EQ(accepted(10), 8);
        desk.advance(Seconds(0.6)); // the first twelve are more than a second ago
        EXPECT_EQ(accepted(100), 12);
        desk.advance(Seconds(0.9));
        EXPECT_EQ(logged, std::vector<std::string>{"URLs came faster than 20 a second; 90 of them were dropped"});
        desk.advance(Seconds(0.2));
        EXPECT_EQ(accepted(20), 20);
        EXPECT_EQ(accepted(1), 0);
    }
    desk.advance(Seconds(2)); // the handler has been destroyed
    EXPECT_EQ(logged.size(), 1U);
    setLogWriter({}, LogLevel::note);
}

} // namespace kova
