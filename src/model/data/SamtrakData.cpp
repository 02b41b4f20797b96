#include "model/data/SamtrakData.h"

namespace {

CSamtrakData* g_openGroup = nullptr;

}  // namespace

CSamtrakData* GetSamtrakData() { return g_openGroup; }

CSamtrakData::CSamtrakData() {
    if (!g_openGroup) g_openGroup = this;
    m_Enhet.Clear();
}

CSamtrakData::~CSamtrakData() {
    if (g_openGroup == this) g_openGroup = nullptr;
}
