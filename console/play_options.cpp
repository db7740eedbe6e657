/*
 * Ties the game's command-line options to the caller's PlayOptions by reference, so `play` must
 * outlive the parse. The side and the clock go through callbacks, which run when the option is
 * given and also set a "chosen" flag: a typed default can then be told from no option at all.
 */
#include "console/play_options.h"

#include <CLI/CLI.hpp>

#include <map>

#include "rules/names.h"

void addPlayOptions(CLI::App& app, PlayOptions& play) {
    const std::map<std::string, std::int32_t> sides = {{"white", WHITE}, {"black", BLACK}};
    app.add_option_function<std::string>(
           "--side",
           [&play, sides](const std::string& name) {
               // The IsMember check runs before this callback, so `at` finds the name and does not
               // throw; "black" stores BLACK.
               play.humanSide = sides.at(name);
               play.sideChosen = true;
           },
           "the side you play; as black the computer moves first and the board is drawn from "
           "your side")
        ->check(CLI::IsMember({"white", "black"}))
        ->default_str("white");
    app.add_flag("--extra-keys", play.extraKeys,
                 "at the piece prompt: u takes back your last move, h gives a hint, a whole "
                 "move on one line (e2e4 or Nf3), ? lists the keys");
    app.add_option_function<std::string>(
           "--clock",
           [&play](const std::string& text) {
               // The result can be dropped, as the check below has already accepted the same text.
               readTimeControl(text, play.clock);
               play.clockChosen = true;
           },
           "play on clocks: MIN minutes each (decimals allowed, 0.5 is 30 seconds) and INC "
           "seconds added after each move; the computer thinks within its clock, and a move "
           "that comes after its side's time is up ends the game")
        ->type_name("MIN+INC")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Filled only to test the text; an empty string returned means valid, any other is
                // the error shown.
                TimeControl control;
                return readTimeControl(text, control);
            },
            "", "MIN+INC"));
    app.add_option("--records", play.recordsFolder,
                   "keep the records in DIR/SaveGames and DIR/AITimings, made when missing, "
                   "for example --records ~/.local/share/orvant")
        ->type_name("DIR");
}
