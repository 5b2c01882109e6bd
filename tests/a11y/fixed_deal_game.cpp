// The game as it is built, but every "neues Spiel" deals the winnable deal,
// so that a screen reader's test knows the table it plays.
#include "rules/winnable_deal.h"
#include "shell/form_main.h"
#include "support/draws.h"

int main(int argc, char** argv) {
    tk::Application app(argc, argv);
    shell::Form_Main main;
    main.Form_Load();
    tk::testing::SetRandomSequence(testdraws::RandomsFor(winnable_deal::kDraws));
    main.Show();
    return app.Run();
}
