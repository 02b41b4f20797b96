/*
 * Keeps the one shared hook set, created on first use.
 */
#include "tables/TablesHooks.h"

TablesHooksState& TablesHooks() {
    static TablesHooksState state;
    return state;
}
