#include "machines/sound/TakeSound.h"

namespace ws {

TakeSound::Hold TakeSound::Now() const {
    Hold h;
    h.children = node().children().size();
    if (const Connectable* c = node().GetComponent<Connectable>()) h.tied = c->connected();
    if (const Magnet* m = magnet.get()) h.held = m->holding();
    return h;
}

void TakeSound::OnStart() {
    if (!source) source = node().GetComponent<SoundSource>();
    last_ = Now();
}

void TakeSound::OnLateFrame() {
    const Hold now = Now();
    const bool taken = now.children > last_.children || (now.tied && !last_.tied) || (now.held && !last_.held);
    last_ = now;
    sinceClank_ += world().time().deltaTime;
    // A hold that flickers at the edge of a magnet's reach clanks once, not at every flicker.
    if (!taken || sinceClank_ < 1) return;
    sinceClank_ = 0;
    if (SoundSource* s = source.get()) s->PlayOnceOwn();
}

}  // namespace ws
