// The editor's tests run with a home and XDG folders of their own (the
// settings file above all).
#include "foundation/IsolatedHome.cpp"
