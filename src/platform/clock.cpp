/*
 * Gives Clock its out-of-line virtual destructor, so subclasses destroy through it.
 */
#include "platform/clock.h"

Clock::~Clock() = default;
