#pragma once
// Every rule procedure of the game, for the window's event handlers.

#include "clock.h"
#include "columns.h"
#include "deal.h"
#include "foundations.h"
#include "stock.h"
#include "table_state.h"
