// The game as it is built, but every "neues Spiel" deals the winnable deal,
// so that a screen reader's test knows the table it plays.
#include "rules/winnable_deal.h"
#include "shell/command_line.h"
#include "shell/form_main.h"
#include "shell/player_options.h"
#include "toolkit/language.h"
#include "support/draws.h"

int main(int argc, char** argv) {
    // The language as the game chooses it (--language en for the English speech).
    shell::LoadStartLanguage(shell::ReadCommandLine(argc, argv).language);
    tk::Application app(argc, argv);
    tk::LoadQtTranslations();
    shell::Form_Main main;
    main.Form_Load();
    tk::testing::SetRandomSequence(testdraws::RandomsFor(winnable_deal::kDraws));
    main.Show();
    return app.Run();
}
