#pragma once

// Module-wide references to the objects that exist once: created when the
// module is loaded (or, for the list form, by each open) and reached by the
// forms through these pointers.

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
class TF_Erro;
class TDataModule_Library;
class TF_CotacaoCompra;
class TF_CotacaoCompraDetalhe;

extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
extern TF_Erro *F_Erro;
extern TDataModule_Library *DataModule_Library;
extern TF_CotacaoCompra *F_CotacaoCompra;
extern TF_CotacaoCompraDetalhe *F_CotacaoCompraDetalhe;
