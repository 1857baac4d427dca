#pragma once

#include "TestDatabase.h"

// Company 1 ALFA INDUSTRIA, supplier 7 BETA COMERCIO (entity 500, two purchasing addresses),
// process 2026/900 with order 2026/5001 approved through the workflow by HELENA CAMPOS on
// 13/03/2026 14:05, issued 12/03/2026 by COMPRADOR (MARCOS), 10 days, CIF, freight 50,
// discount 10, addition 5, IPI 12, two instalments (11/04 and 11/05, 169,79 each) and items:
//   501 PARAFUSO SEXTAVADO M8  100 UN x 1,23456  ICMS 18  ST 2,50  → 148,18
//        requests 2026/11 (60, ANA SOUZA, approved by GERENTE, with an observation) and 2026/12 (40)
//   502 FITA ADESIVA 45MM       12 RL x 10       ICMS 12  IPI 5    → 140,40, request 2026/13
// Order total 339,58. Order 2026/5002 of supplier 8 GAMA (entity 600) in the same process is
// approved outside the workflow (aprovacao_ordem_compra by HELENA) and has one item.
class OrdemCompraTest : public testsupport::DbTest {
protected:
    void SetUp() override;
};
