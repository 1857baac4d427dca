#pragma once

#include "TestDatabase.h"

// A purchase process 2026/900 opened on 10/03/2026 with three participants:
// 1 ALFA (currency 1, open), 2 BETA (dollar at 5.00 that day, closed),
// 3 GAMA (currency 1, open), and four materials:
//  501 AAA PARAFUSO  two requests (10 and 5 UN); totals 120, 20 US$ (100), 0; BETA wins
//  502 BBB FITA      one request of 72 in CX (36 RL each); ALFA quotes in CX 50, BETA 12 US$
//                    (60), GAMA has no quote row
//  503 CCC BANDEJA   BRC tracked; totals -10, 0, 30; GAMA wins
//  504 DDD AVULSO    requested, quoted by nobody
class CotacaoTest : public testsupport::DbTest {
protected:
    void SetUp() override;
    // The participant row of participant `ordem`.
    QVariant idParticipante(int ordem);
};
