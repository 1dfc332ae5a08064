/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "link/dispatchtarget.h"

DispatchTarget::~DispatchTarget() = default;
