// The game as it is built, but every "neues Spiel" deals the winnable deal,
// so that a screen reader's test knows the table it plays.
#include "rules/winnable_deal.h"
#include "shell/form_main.h"

int main(int argc, char** argv) {
    std::vector<double> random;
    for (int x : winnable_deal::kDraws) random.push_back((x - 0.5) / 104.0);

    tk::Application app(argc, argv);
    shell::Form_Main main;
    main.Form_Load();
    tk::testing::SetRandomSequence(random);
    main.Show();
    return app.Run();
}
