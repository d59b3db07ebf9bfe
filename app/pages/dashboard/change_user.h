#pragma once

// The change-user action of the dashboard: the cash desk's local session is
// dropped, the per-user stores are made anew and the start page replaces the
// whole stack, where the account's PIN step opens again.
void changeUser();
