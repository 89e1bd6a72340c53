/*
 * Declares one class per vehicle type, each deriving directly from Tank and adding only a default
 * constructor. The classes hold no fields and override nothing, so types differ purely in the data
 * their constructors write, and code can handle any of them through Tank. A new type needs a class
 * here and a constructor body in the source file; without the body, code that creates the type
 * fails at link time.
 */
#pragma once

#include "vehicles/Tank.h"

namespace zv {

// The 49 vehicle types of the catalogue, in registration order. Each constructor only fills in its
// type's identity, tier, stats and turret and burst settings.

class Spydrone : public Tank {
public:
    Spydrone();
};

class Scout : public Tank {
public:
    Scout();
};

// No constructor takes arguments, so any type can be created from its class alone, for instance by
// a template.
class SeekerRobot : public Tank {
public:
    SeekerRobot();
};

class Kruger : public Tank {
public:
    Kruger();
};

class Spybuggy : public Tank {
public:
    Spybuggy();
};

class Terminator : public Tank {
public:
    Terminator();
};

class Rollo : public Tank {
public:
    Rollo();
};

class Venom : public Tank {
public:
    Venom();
};

class Runner : public Tank {
public:
    Runner();
};

class Pteropticon : public Tank {
public:
    Pteropticon();
};

class Strider : public Tank {
public:
    Strider();
};

class Hydra : public Tank {
public:
    Hydra();
};

class Vektor : public Tank {
public:
    Vektor();
};

class Helmet : public Tank {
public:
    Helmet();
};

class Bulldozer : public Tank {
public:
    Bulldozer();
};

class Aurora : public Tank {
public:
    Aurora();
};

class Gotcha : public Tank {
public:
    Gotcha();
};

class Raptor : public Tank {
public:
    Raptor();
};

class Armata : public Tank {
public:
    Armata();
};

class Mecano : public Tank {
public:
    Mecano();
};

class Core : public Tank {
public:
    Core();
};

class Spider : public Tank {
public:
    Spider();
};

class Artificer : public Tank {
public:
    Artificer();
};

class Artilla : public Tank {
public:
    Artilla();
};

class Devastator : public Tank {
public:
    Devastator();
};

class Chimera : public Tank {
public:
    Chimera();
};

class Psycho : public Tank {
public:
    Psycho();
};

class MammothMKI : public Tank {
public:
    MammothMKI();
};

class TankMKII : public Tank {
public:
    TankMKII();
};

class Bunker : public Tank {
public:
    Bunker();
};

// The ALPHA classes derive from Tank and not from their plain models, so a dynamic_cast from this
// type to Venom fails, and a change to Venom's constructor does not reach it.
class VenomALPHA : public Tank {
public:
    VenomALPHA();
};

class VektorALPHA : public Tank {
public:
    VektorALPHA();
};

class RaptorALPHA : public Tank {
public:
    RaptorALPHA();
};

class MecanoALPHA : public Tank {
public:
    MecanoALPHA();
};

class ArtificerALPHA : public Tank {
public:
    ArtificerALPHA();
};

class TankMKIIALPHA : public Tank {
public:
    TankMKIIALPHA();
};

class Sentinel : public Tank {
public:
    Sentinel();
};

class Predator : public Tank {
public:
    Predator();
};

class Comanche : public Tank {
public:
    Comanche();
};

class Walker : public Tank {
public:
    Walker();
};

class Panzer : public Tank {
public:
    Panzer();
};

class Aggressor : public Tank {
public:
    Aggressor();
};

class Pyro : public Tank {
public:
    Pyro();
};

class Arachnoid : public Tank {
public:
    Arachnoid();
};

class Protector : public Tank {
public:
    Protector();
};

class Stalker : public Tank {
public:
    Stalker();
};

class Bandit : public Tank {
public:
    Bandit();
};

class Sentry : public Tank {
public:
    Sentry();
};

// An ordinary type as far as the compiler is concerned: nothing in the declaration keeps it apart
// from the playable ones, so code that must skip it has to test for it.
class Test_Tank : public Tank {
public:
    Test_Tank();
};

} // namespace zv
