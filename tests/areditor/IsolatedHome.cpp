// The annual-report editor's tests run with a home and XDG folders of their
// own.
#include "foundation/IsolatedHome.cpp"
