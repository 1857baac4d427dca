/*
 * Builds the product list and detail forms the form tests use, on a fresh produto table with three
 * rows and a sequence starting at 10. The list's dataset caches its changes and writes them
 * through UpdateSQL statements, taking new ids from the sequence in BeforePost. The detail form's
 * editors are bound to the list's data source, so both forms show the same row. SetUp collects
 * exceptions into erros and installs a dialog script that answers questions; TearDown undoes these
 * steps in reverse order.
 */
#include "FormsFixture.h"

#include <ui/Guard.h>

#include <QVBoxLayout>

DetalheProduto::DetalheProduto(db::DataSource *ds)
{
    setObjectName("F_DetalheProduto");
    setWindowTitle("Produto");
    // The editors name the fields in upper case while the SQL columns are lower case. The tests
    // read the same fields back through fieldByName with lower-case names.
    edtNome = ui::create<ui::DBEdit>("edtNome", ClientArea());
    edtNome->setDataSource(ds);
    edtNome->setDataField("NOME");
    edtPreco = ui::create<ui::DBEdit>("edtPreco", ClientArea());
    edtPreco->setDataSource(ds);
    edtPreco->setDataField("PRECO");
    DBGrid1 = ui::create<ui::DBGrid>("DBGrid1", ClientArea());
    ClientLayout()->addWidget(edtNome);
    ClientLayout()->addWidget(edtPreco);
    ClientLayout()->addWidget(DBGrid1);
    // FirstTabField points at the name editor.
    FirstTabField = edtNome;
}

ListaProduto::ListaProduto()
{
    setObjectName("F_ListaProduto");
    setWindowTitle("Produtos");
    Q_Maintable = new db::DataSet(this);
    Q_Maintable->setObjectName("Q_Maintable");
    // The WHERE marker line is where the filter and sort helpers anchor their text.
    Q_Maintable->SQL().setLines({"select id, nome, preco from public.produto", "/* Clausula WHERE */"});
    Q_Maintable->cachedUpdates = true;
    Upd_Maintable = new db::UpdateSQL(this);
    Upd_Maintable->InsertSQL.setText("insert into public.produto (id, nome, preco) values (:id, :nome, :preco)");
    // The update and delete statements match on OLD_id, the key as it was read, so an edited id
    // still finds its row.
    Upd_Maintable->ModifySQL.setText("update public.produto set nome = :nome, preco = :preco where id = :OLD_id");
    Upd_Maintable->DeleteSQL.setText("delete from public.produto where id = :OLD_id");
    Q_Maintable->updateObject = Upd_Maintable;
    Q_Maintable->BeforePost = [](db::DataSet *ds) {
        // A new id is fetched only while the id is null, so a retried save keeps the id it already
        // drew.
        if (!ds->fieldByName("id")->isNull()) return;
        db::DataSet seq;
        seq.SQL().setText("select nextval('public.sq_produto')");
        seq.open();
        ds->fieldByName("id")->setAsInteger(seq.field(0)->asInteger());
    };
    DS_Maintable = new db::DataSource(this);
    DS_Maintable->setDataSet(Q_Maintable);
    DTVMaintable = ui::create<ui::GridTableView>("DTVMaintable", ClientArea());
    DTVMaintable->setDataSource(DS_Maintable);
    DTVMaintable->addColumn("ID", "Código");
    DTVMaintable->addColumn("NOME", "Nome");
    DTVMaintable->addColumn("PRECO", "Preço");
    ClientLayout()->addWidget(DTVMaintable);
    cxGridTV = DTVMaintable;
}

void ListaProduto::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    MainTable = Q_Maintable;
    // The detail form gets the list's data source, so its editors edit the list's current row.
    Detalhe = TF_Global_Form::Create<DetalheProduto>(DS_Maintable);
    // The list is set as parent but the detail keeps its own window flags. It stays a separate
    // window, and the list deletes it.
    Detalhe->setParent(this, Detalhe->windowFlags());
}

void FormsTest::SetUp()
{
    DbTest::SetUp();
    exec("create sequence public.sq_produto start 10");
    exec("create table public.produto (id numeric primary key, nome varchar(30) not null "
         "constraint ck_produto_nome check (length(nome) > 1), preco numeric(10,2))");
    exec("insert into public.produto values (1, 'Caneta', 2.5), (2, 'Lápis', 1), (3, 'Borracha', 0.75)");
    script = std::make_unique<ui::DialogScript>();
    // Errors are turned into text in erros instead of dialogs, so the tests can assert on them.
    ui::setExceptionHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
    lista = TF_Global_Form::Create<ListaProduto>();
    lista->show();
}

void FormsTest::TearDown()
{
    // Deleting the list also deletes the detail form, which is its child. The exception handler is
    // still set while this runs.
    delete lista;
    ui::setExceptionHandler(nullptr);
    script.reset();
    DbTest::TearDown();
}

QStringList FormsTest::tabela()
{
    // Each row becomes "id:nome:preco" in id order, and a null price becomes empty. An empty table
    // gives null, and SkipEmptyParts turns that into an empty list.
    const QString t = scalar("select string_agg(concat(id, ':', nome, ':', preco), '|' order by id) from public.produto").toString();
    return t.split('|', Qt::SkipEmptyParts);
}

void FormsTest::semDireitoDeAlterar(bool sem)
{
    // All rights rows are cleared first. When sem is set, one row for the session user then turns
    // off only updates.
    exec("delete from norta.permissao_usuario");
    if (sem) exec("insert into norta.permissao_usuario (usuario, no_insert, no_update, no_delete) "
                  "values (upper(session_user), 0, 1, 0)");
}
