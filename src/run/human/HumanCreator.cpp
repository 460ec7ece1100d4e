/*
 * Creates a crowd's figures and arranges existing ones into shapes. Each new figure passes through
 * SetUp, which gives it a target or an idle pose and adds it to the shared list that Init must
 * have chosen beforehand. Adding paths that finish in EndAddHumans report the new total and
 * release a waiting callback. Formations either place figures at once, after Freeze has taken them
 * from physics, or move them over several physics steps in routines that hold references, as
 * figures may disappear in between.
 */
#include "run/human/HumanCreator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "fmt/core.h"
#include "run/crowd/Crowd.h"
#include "run/fight/Fight.h"
#include "run/human/Human.h"

namespace swarmline {

using engine::Vec3;

// A step of 0.5 units in the ground plane at i * 60 degrees: 0 points along +x, and 4 points to
// (-0.25, 0, -0.433). Six consecutive steps add up to zero, which is what closes a ring in
// AddHexagon.
Vec3 HumanCreator::HexStep(int i) {
    const float a = glm::radians(60.f * static_cast<float>(i));
    return {0.5f * std::cos(a), 0, 0.5f * std::sin(a)};
}

// The list is borrowed, not copied, so it must outlive this component's use of it. Null selects
// the component's own list; a null event means that nobody is told of count changes.
void HumanCreator::Init(std::vector<Human*>* humans, engine::Event<int>* onChangeHumanCount) {
    _humans = humans ? humans : &_ownHumans;
    _onChangeHumanCount = onChangeHumanCount;
}

void HumanCreator::SetUp(Human& h) {
    if (_setTargetMoveOnStart) {
        h.SetTargetMove(&transform());
        h.Run();
    } else {
        h.Idle();
    }
    _humans->push_back(&h);
}

// Gives null without a template, and also when the created object has no Human, so callers check
// before SetUp.
Human* HumanCreator::Spawn(Vec3 worldPosition, bool faceForward) {
    if (!_prefHuman) return nullptr;
    engine::GameObject& o = _prefHuman->Instantiate(worldPosition, engine::Quat(1, 0, 0, 0), &transform());
    if (faceForward) o.transform().SetRotation(transform().Rotation());
    return o.GetComponent<Human>();
}

// The scatter in x and z keeps figures made in one go from starting on the very same point.
// Rotation stays at identity; AddHumansOnStart turns its figures afterwards.
Human* HumanCreator::AddHuman() {
    const engine::Transform& at = _pointInstantiateHumans ? *_pointInstantiateHumans : transform();
    const float a = engine::Random::Range(-RANDOM_RANGE, RANDOM_RANGE);
    const float b = engine::Random::Range(-RANDOM_RANGE, RANDOM_RANGE);
    Human* h = Spawn(at.Position() + Vec3(a, 0, b), false);
    if (h) SetUp(*h);
    return h;
}

// Does not report the new count; the caller has to finish with EndAddHumans, as BatchRoutine does.
void HumanCreator::AddHumans(int count) {
    for (int i = 0; i < count; ++i) AddHuman();
}

void HumanCreator::AddHumansOnStart(int count) {
    for (int i = 0; i < count; ++i)
        if (Human* h = AddHuman()) h->transform().SetRotation(transform().Rotation());
    EndAddHumans();
}

void HumanCreator::AddHumanBatch(int count, std::function<void()> callBackAfterAdd) {
    // A request made while a batch is running is dropped whole, its callback included.
    if (_corBatchAdd.Running()) return;
    _callbackAfterAdd = std::move(callBackAfterAdd);
    _lastAdd = count;
    _corBatchAdd = StartRoutine(BatchRoutine(count));
}

engine::Routine HumanCreator::BatchRoutine(int count) {
    int rem = count;
    while (rem >= 1) {
        // With a batch size of 10, a count of 25 spawns 10, 10 and 5. The size must be at least 1,
        // or rem would never shrink. The pause also follows the last batch, so the count is
        // reported one delay after the final spawn.
        const int k = std::min(rem, _countBatchInstantiate);
        AddHumans(k);
        rem -= k;
        co_await engine::Seconds{DELAY_SPAWN_BATCH};
    }
    EndAddHumans();
    _corBatchAdd = {};
}

void HumanCreator::EndAddHumans() {
    // Reports the size of the whole list, not the number just added.
    if (_onChangeHumanCount) _onChangeHumanCount->Invoke(static_cast<int>(_humans->size()));
    // The callback is taken out and the member cleared before the call, so it runs once, and a new
    // callback stored from inside it is not wiped afterwards.
    std::function<void()> after = std::move(_callbackAfterAdd);
    _callbackAfterAdd = nullptr;
    if (after) after();
}

void HumanCreator::AddHumansFormation(int count, TypeFormationOnCreate formation) {
    switch (formation) {
        case TypeFormationOnCreate::HEXAGON:
            AddHexagon(count);
            break;
        case TypeFormationOnCreate::LINE:
            AddLine(count);
            break;
        case TypeFormationOnCreate::TOWER:
            // Each tower among the children, inactive ones included, receives the full count; the
            // count is not divided between them.
            for (IEnemyTower* t : gameObject().GetComponentsInChildren<IEnemyTower>(true)) t->InitTower(count);
            break;
        case TypeFormationOnCreate::PYRAMID:
            break;
    }
}

int HumanCreator::HexagonCountWithin(float halfWidth) {
    // Written as a negation so that NaN also gives 0.
    if (!(halfWidth > 0)) return 0;
    // Ring k reaches 0.5 k across (its corners at 0 and 180 degrees); the small margin keeps a ring that
    // exactly touches the bound.
    const int k = static_cast<int>(std::min(halfWidth / 0.5f + 1e-4f, 1000.0f));
    return 3 * k * (k + 1);
}

// Walks each ring side by side: i is the side, c the distance covered on it and d the side's
// length. Ring 1 has one figure per side, 6 in all; ring 2 has two per side, 12 in all. After the
// sixth side the walk moves out to the next ring's 240-degree corner. Since c moves in exact
// halves, comparing it with d is exact in float.
void HumanCreator::AddHexagon(int count) {
    int k = 1, i = 0;
    float c = -0.5f, d = 0.5f;
    Vec3 p = HexStep(4);
    for (int n = 0; n < count; ++n) {
        c += 0.5f;
        if (c >= d) {
            c = 0;
            if (++i == 6) {
                ++k;
                d += 0.5f;
                i = 0;
                p = static_cast<float>(k) * HexStep(4);
            }
        }
        p += HexStep(i);
        // The walk still advances without a template, but nothing is created; the count is
        // reported all the same.
        if (!_prefHuman) continue;
        engine::GameObject& o = _prefHuman->Instantiate(&transform());
        o.transform().SetLocalPosition(p);
        o.transform().SetRotation(transform().Rotation());
        if (Human* h = o.GetComponent<Human>()) SetUp(*h);
    }
    EndAddHumans();
}

void HumanCreator::AddLine(int count) {
    const Vec3 P = transform().Position();
    float x = P.x;
    while (count > 0) {
        x += 0.5f;
        if (Human* h = Spawn({-x, P.y, P.z}, false)) SetUp(*h);
        // Figures go in pairs, one on each side, and an odd last one gets only the -x side. From x
        // = 0, three figures stand at -0.5, 0.5 and -1.
        if (count >= 2)
            if (Human* h = Spawn({x, P.y, P.z}, false)) SetUp(*h);
        count -= 2;
    }
    EndAddHumans();
}

// ---- pyramids ----

std::vector<int> HumanCreator::PyramidRows(int count, int countInRowStart, int countRow) {
    // Plans row widths from the narrowest, each width used countRow times before growing by one.
    // For 10 figures, start 1 and two rows per width, it fills 1, 1, 2, 2, 3 and has 1 left over.
    // That remainder goes in beside a row of equal width, giving 1, 1, 1, 2, 2, 3, so widths never
    // decrease. A remainder that matches no row is left out, and the sum is then below count.
    std::vector<int> rows;
    int n = count, L = countInRowStart, remainder = 0;
    if (L < 1 || countRow < 1) return rows;
    while (n > 0) {
        for (int r = 0; r < countRow; ++r) {
            if (n >= L) {
                rows.push_back(L);
                n -= L;
            } else {
                remainder += n;
                n = 0;
            }
        }
        ++L;
    }
    if (remainder > 0) {
        auto it = std::find(rows.begin(), rows.end(), remainder);
        if (it != rows.end()) rows.insert(it, remainder);
    }
    return rows;
}

void HumanCreator::PullFormationLongPiramid(std::vector<Human*> humans, float offsetRight, float offsetUp,
                                            int countInRowStart, int countRow, std::function<void()> callback,
                                            std::function<void(int)> callbackCountRows) {
    // An empty list returns at once, and neither callback is called.
    if (humans.empty()) return;
    Crowd* crowd = humans.front()->GetCrowd();
    engine::Transform& crowdT = crowd ? crowd->transform() : transform();
    const Vec3 crowdPos = crowdT.Position();
    const Vec3 origin = transform().Position();
    const std::vector<int> sizes = PyramidRows(static_cast<int>(humans.size()), countInRowStart, countRow);

    std::vector<bool> placed(humans.size(), false);
    std::vector<PyramidRow> rows(sizes.size());
    for (size_t j = 0; j < sizes.size(); ++j) {
        const int m = sizes[j];
        for (int s = 0; s < m; ++s) {
            // Picks the unplaced figure nearest to the crowd's centre, so the innermost ones fill
            // the first, narrowest row. The search runs over the whole list for each place, so its
            // cost grows with the square of the crowd.
            size_t best = humans.size();
            float bestD = std::numeric_limits<float>::infinity();
            for (size_t q = 0; q < humans.size(); ++q) {
                if (placed[q]) continue;
                Vec3 d = humans[q]->transform().Position() - crowdPos;
                float sq = glm::dot(d, d);
                if (sq < bestD) {
                    bestD = sq;
                    best = q;
                }
            }
            if (best == humans.size()) break;
            placed[best] = true;
            // Until its row's turn comes, a figure is drawn to the crowd at four times the base
            // pull.
            humans[best]->SetTargetFightPoint(&crowdT, 4);
            rows[j].humans.emplace_back(humans[best]);
            engine::GameObject& point = engine::GameObject::Create(fmt::format("{}  {}", j, s));
            point.transform().SetParent(&crowdT, true);
            // Centres the row: three places lie at -1, 0 and 1 times offsetRight, two at -0.5 and
            // 0.5. Being children of the crowd, the points follow it if it moves during the build.
            point.transform().SetPosition(origin + Vec3(offsetRight * (static_cast<float>(s) - (m - 1) / 2.f),
                                                        -static_cast<float>(j) * offsetUp, 0));
            rows[j].points.emplace_back(&point.transform());
        }
    }
    if (callbackCountRows) callbackCountRows(static_cast<int>(rows.size()));
    engine::GameObject& lift = engine::GameObject::Create("RootPiramid");
    lift.transform().SetParent(&crowdT, true);
    lift.transform().SetPosition(Vec3(0));
    StartRoutine(PullRoutine(std::move(rows), &lift.transform(), &crowdT, offsetUp, std::move(callback)));
}

engine::Routine HumanCreator::PullRoutine(std::vector<PyramidRow> rows, engine::Ref<engine::Transform> lift,
                                          engine::Ref<engine::Transform> crowd, float offsetUp,
                                          std::function<void()> callback) {
    // Each row is assembled at the same level while the rows before it ride up on the lift. Row
    // j's point lies j * offsetUp low, and up has grown by just as much when its turn comes. With
    // three rows, the first ends two offsets high, the second one offset high and the last at the
    // base.
    Vec3 up(0);
    for (PyramidRow& row : rows) {
        for (auto& h : row.humans)
            if (Human* hu = h.Get()) {
                hu->SetTargetMove(nullptr);
                // Kinematic bodies ignore forces, so physics does not work against the positions
                // written below. They are still kinematic when the build ends; UnFormRoutine
                // switches that back.
                if (hu->Rb()) hu->Rb()->SetKinematic(true);
            }
        float t = 0;
        do {
            t = std::min(t + engine::Time::PhysicsStep() * SPEED_FILL_PYRAMID, 1.f);
            for (size_t i = 0; i < row.humans.size(); ++i) {
                Human* hu = row.humans[i].Get();
                engine::Transform* point = row.points[i].Get();
                if (!hu || !point) continue;
                // Blends from the current position with a growing t, so the approach speeds up
                // beyond a linear one, and t = 1 lands exactly on the point.
                hu->transform().SetPosition(glm::mix(hu->transform().Position(), point->Position() + up, t));
            }
            if (lift && crowd) lift->SetPosition(glm::mix(lift->Position(), crowd->Position() + up, t));
            co_await engine::NextPhysicsStep{};
        } while (t < 1);
        // Only a finished row joins the lift; joining earlier would add the lift's motion to the
        // row's own.
        for (auto& h : row.humans)
            if (Human* hu = h.Get(); hu && lift) hu->transform().SetParent(lift.Get(), true);
        up += engine::kUp * offsetUp;
    }
    for (PyramidRow& row : rows)
        for (auto& h : row.humans)
            if (Human* hu = h.Get(); hu && crowd) hu->transform().SetParent(crowd.Get(), true);
    if (callback) callback();
}

void HumanCreator::UnFormationLongPiramid(std::vector<Human*> humans, std::function<void()> callback) {
    std::vector<engine::Ref<Human>> refs(humans.begin(), humans.end());
    StartRoutine(UnFormRoutine(std::move(refs), std::move(callback)));
}

engine::Routine HumanCreator::UnFormRoutine(std::vector<engine::Ref<Human>> humans, std::function<void()> callback) {
    co_await engine::EndOfFrame{};
    co_await engine::NextPhysicsStep{};
    // The lowest figure defines the floor, so the bottom row lands on the first step. With an
    // empty list the loop ends after one step and the callback still runs.
    float floor = std::numeric_limits<float>::infinity();
    int count = 0;
    for (auto& h : humans)
        if (Human* hu = h.Get()) {
            floor = std::min(floor, hu->transform().Position().y);
            ++count;
        }
    // This is a drop per physics step, not per second: 10 figures sink 0.2 each step, and from 25
    // on the cap of 0.5 applies.
    const float speed = std::min(static_cast<float>(count) * 0.02f, 0.5f);
    std::vector<bool> done(humans.size(), false);
    for (;;) {
        co_await engine::NextPhysicsStep{};
        bool above = false;
        for (size_t i = 0; i < humans.size(); ++i) {
            Human* hu = humans[i].Get();
            if (!hu || done[i]) continue;
            Vec3 p = hu->transform().Position();
            p.y -= speed;
            if (p.y <= floor) {
                done[i] = true;
                hu->SetTargetMove(&transform());
                if (hu->Rb()) hu->Rb()->SetKinematic(false);
                // Figures from one column would land on the same spot; the tiny random shift
                // separates them as their bodies return to physics.
                p = {p.x + engine::Random::Range(-0.01f, 0.01f), floor, p.z + engine::Random::Range(-0.01f, 0.01f)};
            } else {
                above = true;
            }
            hu->transform().SetPosition(p);
        }
        if (!above) break;
    }
    if (callback) callback();
}

namespace {
// Clears the pull and makes the bodies kinematic so that a written formation holds. The list must
// contain no null.
void Freeze(const std::vector<Human*>& humans) {
    for (Human* h : humans) {
        h->SetTargetMove(nullptr);
        if (h->Rb()) h->Rb()->SetKinematic(true);
    }
}
}  // namespace

void HumanCreator::MakeFormationPyramid(const std::vector<Human*>& humans, float offsetRight, float offsetUp) {
    Freeze(humans);
    const Vec3 P = transform().Position();
    const Vec3 right = engine::kRight, up = engine::kUp;
    size_t next = 0;
    int R = 0;
    // Builds the triangle in slanting strokes: stroke r starts r places to the right on the ground
    // and climbs half a place back to the left per level. With offsets of 1, stroke 2 stands at
    // (2, 0), (1.5, 1) and (1, 2). R also counts a stroke that is only partly filled, so 4 figures
    // give R = 3.
    for (int r = 0; next < humans.size(); ++r, ++R)
        for (int j = 0; j <= r && next < humans.size(); ++j, ++next)
            humans[next]->transform().SetPosition(P + static_cast<float>(r) * (right * offsetRight) +
                                                  static_cast<float>(j) * (up * offsetUp - right * offsetRight / 2.f));
    const int triangular = R * (R + 1) / 2;
    const float h = static_cast<int>(humans.size()) == triangular - 1 ? 0.5f : 1.f;
    const Vec3 shift = -right * offsetRight * (static_cast<float>(R) / 2.f - h);
    for (Human* hu : humans) hu->transform().SetPosition(hu->transform().Position() + shift);
}

void HumanCreator::MakeFormationLongPyramid(const std::vector<Human*>& humans, float offsetRight, float offsetUp,
                                            int countInRowStart, int countRow) {
    // Happens before the argument check, so figures are frozen even when no shape is made.
    Freeze(humans);
    if (countInRowStart < 1 || countRow < 1) return;
    const Vec3 P = transform().Position();
    struct Row {
        std::vector<Human*> humans;
        int size;
    };
    std::vector<Row> rows;
    size_t next = 0;
    // Rows are first laid out narrowest at the bottom; the heights are turned over below, once the
    // number of full rows is known.
    for (int L = countInRowStart; next < humans.size(); ++L)
        for (int r = 0; r < countRow && next < humans.size(); ++r) {
            Row row{{}, L};
            for (int s = 0; s < L && next < humans.size(); ++s, ++next) {
                const int k = static_cast<int>(rows.size());
                humans[next]->transform().SetPosition(
                    P + Vec3(static_cast<float>(s) * offsetRight, static_cast<float>(k) * offsetUp, 0));
                row.humans.push_back(humans[next]);
            }
            rows.push_back(std::move(row));
        }
    std::vector<Human*> remainder;
    // Takes out a row that ran short of figures, leaving only full rows. For 8 figures, start 1
    // and one row per width, the rows are 1, 2, 3 and two of a planned 4; those two become the
    // remainder and R is 3.
    for (int back = 0; back < countRow && back < static_cast<int>(rows.size()); ++back) {
        Row& row = rows[rows.size() - 1 - back];
        if (static_cast<int>(row.humans.size()) < row.size) {
            remainder = std::move(row.humans);
            rows.erase(rows.end() - 1 - back);
            break;
        }
    }
    const int R = static_cast<int>(rows.size());
    for (int k = 0; k < R; ++k)
        for (Human* h : rows[k].humans) {
            Vec3 p = h->transform().Position();
            h->transform().SetPosition({p.x, static_cast<float>(R - 1 - k) * offsetUp, p.z});
        }
    // The remainder stands single file above the narrowest row, on the centre line. It is no
    // longer in rows, so the centring below does not shift it.
    for (size_t i = 0; i < remainder.size(); ++i) {
        Vec3 p = remainder[i]->transform().Position();
        remainder[i]->transform().SetPosition({P.x, P.y + static_cast<float>(R + static_cast<int>(i)) * offsetUp, p.z});
    }
    for (Row& row : rows)
        for (Human* h : row.humans)
            h->transform().SetPosition(h->transform().Position() -
                                       Vec3(offsetRight * static_cast<float>(row.humans.size() - 1) / 2.f, 0, 0));
}

Vec3 HumanCreator::MakeFormationVerticalLine(const std::vector<Human*>& humans, float offsetUp, float offsetRight,
                                             int countInRow) {
    Freeze(humans);
    const Vec3 P = transform().Position();
    if (humans.empty() || countInRow < 1) return P;
    for (size_t i = 0; i < humans.size(); ++i) {
        // Fills rows from the left and upwards: with three per row, index 7 is in row 2, place 1,
        // the middle. Centring uses the full row width, so a short last row stays at the left.
        const int r = static_cast<int>(i) / countInRow, s = static_cast<int>(i) % countInRow;
        humans[i]->transform().SetPosition(
            P + Vec3(static_cast<float>(s) * offsetRight - static_cast<float>(countInRow - 1) * offsetRight / 2.f,
                     static_cast<float>(r) * offsetUp, 0));
    }
    // The last figure is in the highest row, so callers get a position at the top of the shape;
    // with no figures or an invalid row size they get the base point instead.
    return humans.back()->transform().Position();
}

}  // namespace swarmline
