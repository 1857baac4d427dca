#pragma once

// The user's rights as the server grants them, read again at every show.
struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

Direitos LeDireitos();
