/*
 * Keeps one process-wide tree factory; while none is installed, asking for a tree yields null.
 */
#include "model/services/RowTemplates.h"

namespace {

CRowTemplateTreeFactory& RowTemplateTreeFactory() {
    static CRowTemplateTreeFactory factory;
    return factory;
}

}  // namespace

CRowTemplateTreeFactory SetRowTemplateTreeFactory(CRowTemplateTreeFactory factory) {
    // A moved-from std::function has an unspecified state, so the slot must be assigned again
    // straight after.
    CRowTemplateTreeFactory previous = std::move(RowTemplateTreeFactory());
    RowTemplateTreeFactory() = std::move(factory);
    return previous;
}

std::unique_ptr<CRowTemplateTree> CreateRowTemplateTree(RowTemplateKind kind) {
    const CRowTemplateTreeFactory& factory = RowTemplateTreeFactory();
    return factory ? factory(kind) : nullptr;
}
