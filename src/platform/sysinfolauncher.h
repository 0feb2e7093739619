// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class RegistryReader;

// Starts the system-information tool the registry names; false when there is none or it does
// not start.
bool startSysInfo(const RegistryReader &reader);
